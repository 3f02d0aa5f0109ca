import { describe, expect, it } from 'vitest';
import { isReorder, swapTranslations } from './swapOrder';

describe('isReorder', () => {
  it.each([
    [['a', 'b', 'c'], ['b', 'a', 'c'], true],
    [['a', 'b'], ['a', 'b'], false],
    [['a', 'b'], ['a', 'b', 'c'], false],
    [['a', 'b'], ['a', 'x'], false],
    [['a', 'a'], ['a', 'b'], false],
  ])('%j → %j is %s', (previous, next, expected) => {
    expect(isReorder(previous, next)).toBe(expected);
  });
});

describe('swapTranslations', () => {
  it('starts each moved row at the slot of its old index', () => {
    // Rows 20 px high; "a" moved from the top to the bottom.
    const offsets = new Map([
      ['b', 0],
      ['c', 20],
      ['a', 40],
    ]);
    const slides = swapTranslations(['a', 'b', 'c'], ['b', 'c', 'a'], offsets);
    expect(Object.fromEntries(slides)).toEqual({ a: -40, b: 20, c: 20 });
  });

  it('leaves rows whose place did not change', () => {
    const offsets = new Map([
      ['c', 0],
      ['b', 20],
      ['a', 40],
    ]);
    expect(Object.fromEntries(swapTranslations(['a', 'b', 'c'], ['c', 'b', 'a'], offsets))).toEqual({ a: -40, c: 40 });
  });
});
