import { describe, expect, it } from 'vitest';
import { bresenhamCells } from './bresenhamCells';

const pairs = (x0: number, y0: number, x1: number, y1: number) => bresenhamCells(x0, y0, x1, y1).map((p) => [p.x, p.y]);

describe('bresenhamCells', () => {
  it.each([
    [[0, 0, 3, 1], [[0, 0], [1, 0], [2, 1], [3, 1]]],
    [[3, 1, 0, 0], [[3, 1], [2, 1], [1, 0], [0, 0]]],
    [[2, 2, 2, 2], [[2, 2]]],
    [[0, 0, -2, -2], [[0, 0], [-1, -1], [-2, -2]]],
    [[0, 0, 1, 3], [[0, 0], [0, 1], [1, 2], [1, 3]]],
  ])('walks %j', (line, expected) => {
    const [x0, y0, x1, y1] = line;
    expect(pairs(x0, y0, x1, y1)).toEqual(expected);
  });

  it('ends on a fractional or infinite end instead of looping', () => {
    expect(bresenhamCells(0, 0, 2.5, 0).length).toBeLessThanOrEqual(4);
    expect(bresenhamCells(0, 0, Number.NaN, 0)).toEqual([]);
    expect(bresenhamCells(0, 0, Number.POSITIVE_INFINITY, 0)).toEqual([]);
  });
});
