import { describe, expect, it } from 'vitest';
import { linePixels } from './linePixels';
import { integerStream, pointPairs, pointsInside } from './pointFixtures';

const canvas = { x: 0, y: 0, w: 16, h: 16 };

describe('linePixels', () => {
  it.each([
    ['a shallow line', [0, 0, 5, 2], [[0, 0], [1, 0], [2, 1], [3, 1], [4, 2], [5, 2]]],
    ['a zero-length line', [3, 3, 3, 3], [[3, 3]]],
    ['a diagonal', [0, 0, 4, 4], [[0, 0], [1, 1], [2, 2], [3, 3], [4, 4]]],
    ['a steep line drawn backwards', [1, 3, 0, 0], [[1, 3], [1, 2], [0, 1], [0, 0]]],
  ])('draws %s from the first point to the last', (_, [x0, y0, x1, y1], expected) => {
    expect(pointPairs(linePixels(x0, y0, x1, y1))).toEqual(expected);
    expect(pointPairs(linePixels(x0, y0, x1, y1, canvas))).toEqual(expected);
  });

  it('gives, within bounds, exactly the unbounded line cut to them, in order', () => {
    const next = integerStream(3);
    for (let n = 0; n < 3000; n++) {
      const [x0, y0, x1, y1] = [next(-30, 30), next(-30, 30), next(-30, 30), next(-30, 30)];
      const bounds = { x: next(-12, 12), y: next(-12, 12), w: next(0, 14), h: next(0, 14) };
      expect(linePixels(x0, y0, x1, y1, bounds)).toEqual(pointsInside(linePixels(x0, y0, x1, y1), bounds));
    }
  });

  it.each([
    ['to x = 10⁹ along a row', [0, 3, 1e9, 3], [0, 3, 40, 3]],
    ['to (10⁹, 5·10⁸), a slope of one half', [0, 0, 1e9, 5e8], [0, 0, 40, 20]],
    ['steep and leftward, three rows a column', [15, 0, 15 - 1e9, 3e9], [15, 0, -5, 60]],
    ['to (10⁹, 10⁹) from a start far off the canvas', [-1e9, -1e9, 1e9, 1e9], [-40, -40, 40, 40]],
  ])('draws a line %s at once, as its short twin of the same slope', (_, far, near) => {
    const [x0, y0, x1, y1] = far;
    const [u0, v0, u1, v1] = near;
    const expected = pointsInside(linePixels(u0, v0, u1, v1), canvas);
    expect(expected.length).toBeGreaterThan(0);
    expect(linePixels(x0, y0, x1, y1, canvas)).toEqual(expected);
  });

  it('gives nothing for a line that passes the bounds, or for ends that are not integers', () => {
    expect(linePixels(-5, 20, 1e12, 20, canvas)).toEqual([]);
    expect(linePixels(-1e9, 8, -1, 8, canvas)).toEqual([]);
    expect(linePixels(0, 0, 2.5, 0, canvas)).toEqual([]);
    expect(linePixels(0, 0, Number.POSITIVE_INFINITY, 0, canvas)).toEqual([]);
  });
});
