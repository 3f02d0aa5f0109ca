import { describe, expect, it } from 'vitest';
import { decodeMaskRle, encodeMaskRle } from './maskRle';

describe('encodeMaskRle', () => {
  it.each([
    [[1, 1, 0], [0, 2, 1]],
    [[0, 0, 0, 0], [4]],
    [[0, 1], [1, 1]],
    [[0, 3, 3, 0, 1], [1, 2, 1, 1]],
    [[], []],
  ])('encodes %j as %j', (mask, runs) => {
    expect(encodeMaskRle(Uint8Array.from(mask))).toEqual(runs);
  });
});

describe('decodeMaskRle', () => {
  it('fills selected runs and leaves the rest after a short list unselected', () => {
    expect(Array.from(decodeMaskRle([2, 1], 5) ?? [])).toEqual([0, 0, 1, 0, 0]);
    expect(Array.from(decodeMaskRle([0, 0, 1, 1], 3) ?? [])).toEqual([0, 1, 0]);
  });

  it.each([
    ['an overflowing run', [2, 4]],
    ['nothing selected', [5]],
    ['a fraction', [1.5, 1]],
    ['a negative run', [3, -1]],
    ['a text entry', ['1', 1]],
    ['not a list', { 0: 1 }],
    ['null', null],
  ])('refuses %s', (_, value) => {
    expect(decodeMaskRle(value, 5)).toBeNull();
  });

  it('gives back an encoded mask', () => {
    const mask = Uint8Array.from([1, 0, 0, 1, 1, 1, 0, 1]);
    expect(decodeMaskRle(encodeMaskRle(mask), mask.length)).toEqual(mask);
  });
});
