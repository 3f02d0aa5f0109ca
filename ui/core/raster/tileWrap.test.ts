import { describe, expect, it } from 'vitest';
import { isTileMode, tileModeFromAxes, wrapsX, wrapsY } from './tileMode';
import { wrapCoord, wrappedPixelIndex } from './tileWrap';

describe('wrapCoord', () => {
  it.each([
    [-1, 16, 15],
    [33, 16, 1],
    [5, 16, 5],
    [-32, 16, 0],
  ])('wraps %d into a size of %d', (value, size, expected) => {
    expect(wrapCoord(value, size)).toBe(expected);
  });
});

describe('wrappedPixelIndex', () => {
  it.each([
    [-1, 3, 'x', 63],
    [-1, 3, undefined, -1],
    [-1, 3, 'y', -1],
    [16, -1, 'both', 240],
    [3, 16, 'y', 3],
    [3, 16, 'x', -1],
    [4, 2, undefined, 36],
  ] as const)('(%d, %d) under %s', (x, y, mode, expected) => {
    expect(wrappedPixelIndex(x, y, 16, 16, mode)).toBe(expected);
  });
});

describe('tile modes', () => {
  it('name their axes', () => {
    expect([wrapsX('x'), wrapsX('y'), wrapsX('both'), wrapsX(undefined)]).toEqual([true, false, true, false]);
    expect([wrapsY('x'), wrapsY('y'), wrapsY('both'), wrapsY(null)]).toEqual([false, true, true, false]);
    expect([tileModeFromAxes(false, false), tileModeFromAxes(true, false), tileModeFromAxes(true, true)]).toEqual([
      undefined,
      'x',
      'both',
    ]);
    expect(['x', 'both', 'xy', null].map(isTileMode)).toEqual([true, true, false, false]);
  });
});
