import { describe, expect, it } from 'vitest';
import { moveIndexMap, removalIndexMap } from './paletteIndexMap';

describe('removalIndexMap', () => {
  it.each([
    [5, 2, 4, [0, 1, 3, 2, 3]],
    [5, 2, 0, [0, 1, 0, 2, 3]],
    [5, 3, 1, [0, 1, 2, 1, 3]],
    [3, 2, 1, [0, 1, 1]],
  ])('%s slots, removing %s into %s', (count, removed, target, expected) => {
    const map = removalIndexMap(count, removed, target);
    expect(map).toBeInstanceOf(Uint8Array);
    expect(Array.from(map)).toEqual(expected);
  });
});

describe('moveIndexMap', () => {
  it.each([
    [5, 1, 3, [0, 3, 1, 2, 4]],
    [5, 3, 1, [0, 2, 3, 1, 4]],
    [4, 2, 2, [0, 1, 2, 3]],
  ])('%s slots, moving %s to %s', (count, from, to, expected) => {
    expect(Array.from(moveIndexMap(count, from, to))).toEqual(expected);
  });
});
