import { describe, expect, it } from 'vitest';
import { chamferForRatioWidth, scrubbedBrushSize } from './optionArithmetic';
import { stairGlyphCells } from './stairPatterns';

describe('dragging the brush size', () => {
  it.each([
    [10, 400, 64],
    [10, 6, 12],
    [10, 5, 11],
    [10, -2, 10],
    [10, -6, 9],
    [3, -400, 1],
  ])('from size %s, %s px gives %s', (size, dx, expected) => {
    expect(scrubbedBrushSize(size, 100, 100 + dx)).toBe(expected);
  });
});

describe('the chamfer after a ratio change', () => {
  it.each([
    [5, 3, 6],
    [4, 3, 3],
    [3, 2, 4],
    [0, 3, 0],
  ])('chamfer %s at width %s becomes %s', (chamfer, width, expected) => {
    expect(chamferForRatioWidth(chamfer, width)).toBe(expected);
  });
});

describe('stair icons', () => {
  it('lay runs of 2 one row each, moved down to the middle when rows are left', () => {
    // Six runs of 2 would fill 12 columns but only 5 rows fit.
    expect(stairGlyphCells([2])).toEqual([
      [0, 0], [1, 0], [2, 1], [3, 1], [4, 2], [5, 2], [6, 3], [7, 3], [8, 4], [9, 4],
    ]);
  });

  it('cycle through the run lengths and stop at the last column', () => {
    // Runs 4, 4, 4 use 12 columns in 3 rows: shifted down by one.
    expect(stairGlyphCells([4]).map(([, y]) => y)).toEqual([1, 1, 1, 1, 2, 2, 2, 2, 3, 3, 3, 3]);
    expect(stairGlyphCells([1, 2]).slice(0, 5)).toEqual([[0, 0], [1, 1], [2, 1], [3, 2], [4, 3]]);
  });
});
