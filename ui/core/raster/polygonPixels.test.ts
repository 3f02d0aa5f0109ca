import { describe, expect, it } from 'vitest';
import type { Point } from '../document/point';
import { integerStream, pointPairs, pointRows, pointsInside } from './pointFixtures';
import { polygonPixels } from './polygonPixels';

const path = (...pairs: [number, number][]): Point[] => pairs.map(([x, y]) => ({ x, y }));

describe('polygonPixels', () => {
  it('fills a triangle with rows 7, 6, 5 … 1 pixels wide', () => {
    const rows = pointRows(polygonPixels(path([0, 0], [6, 0], [0, 6]), true), { x: 0, y: 0, w: 7, h: 7 });
    expect(rows.map((row) => row.replaceAll('.', '').length)).toEqual([7, 6, 5, 4, 3, 2, 1]);
    expect(rows.every((row) => /^#+\.*$/.test(row))).toBe(true);
  });

  it('lists the fill row by row before the outline, each pixel once', () => {
    const square = polygonPixels(path([0, 0], [2, 0], [2, 2], [0, 2]), true);
    expect(pointPairs(square).slice(0, 4)).toEqual([[0, 0], [1, 0], [0, 1], [1, 1]]);
    expect(new Set(square.map((p) => `${p.x},${p.y}`)).size).toBe(9);
  });

  it.each([
    ['no points', path(), true, []],
    ['one point', path([4, 1]), true, [[4, 1]]],
    ['two points, filled or not: their segment', path([0, 0], [2, 1]), true, [[0, 0], [1, 1], [2, 1]]],
    ['three points in a row: the outline', path([0, 3], [4, 3], [2, 3]), true, [[0, 3], [1, 3], [2, 3], [3, 3], [4, 3]]],
  ])('draws %s', (_, points, filled, expected) => {
    expect(pointPairs(polygonPixels(points, filled))).toEqual(expected);
  });

  it('leaves the doubly covered middle of a self-crossing outline empty, but draws the outline', () => {
    // Two overlapping squares traced as one outline: the overlap is crossed twice.
    const outline = path([0, 0], [6, 0], [6, 6], [2, 6], [2, 2], [8, 2], [8, 8], [0, 8]);
    const area = { x: 0, y: 0, w: 9, h: 9 };
    expect(pointRows(polygonPixels(outline, true), area)).toEqual([
      '#######..',
      '#######..',
      '#########',
      '###...###',
      '###...###',
      '###...###',
      '#########',
      '#########',
      '#########',
    ]);
  });

  it('gives, within bounds, exactly the unbounded polygon cut to them', () => {
    const next = integerStream(41);
    for (let n = 0; n < 800; n++) {
      const points = Array.from({ length: next(1, 7) }, () => ({ x: next(-15, 15), y: next(-15, 15) }));
      const bounds = { x: next(-8, 8), y: next(-8, 8), w: next(0, 10), h: next(0, 10) };
      const filled = n % 3 !== 0;
      expect(polygonPixels(points, filled, bounds)).toEqual(pointsInside(polygonPixels(points, filled), bounds));
    }
  });

  it('draws a polygon whose corners lie 10⁹ pixels away at once', () => {
    const canvas = { x: 0, y: 0, w: 8, h: 8 };
    const huge = path([0, 0], [1e9, 0], [0, 1e9]);
    expect(polygonPixels(huge, true, canvas)).toHaveLength(64);
    expect(pointRows(polygonPixels(huge, false, canvas), canvas)).toEqual(['########', ...Array(7).fill('#.......')]);
    // A thin sliver from far left to far right covers one row of the canvas.
    const sliver = path([-1e9, 3], [1e9, 3], [1e9, 4], [-1e9, 4]);
    expect(pointRows(polygonPixels(sliver, true, canvas), canvas)).toEqual([
      '........',
      '........',
      '........',
      '########',
      '########',
      '........',
      '........',
      '........',
    ]);
  });
});
