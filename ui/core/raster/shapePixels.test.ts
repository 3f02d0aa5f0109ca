import { describe, expect, it } from 'vitest';
import { integerStream, pointPairs, pointRows, pointsInside } from './pointFixtures';
import { shapePixels } from './shapePixels';

const canvas = { x: 0, y: 0, w: 16, h: 16 };

describe('shapePixels', () => {
  it.each([
    [
      'a 3×2 outline: columns top and bottom, then the inner rows',
      [2, 1, 0, 0],
      false,
      [[0, 0], [0, 1], [1, 0], [1, 1], [2, 0], [2, 1]],
    ],
    ['a 3×3 outline', [0, 0, 2, 2], false, [[0, 0], [0, 2], [1, 0], [1, 2], [2, 0], [2, 2], [0, 1], [2, 1]]],
    ['a box one pixel high, each column once', [0, 4, 3, 4], false, [[0, 4], [1, 4], [2, 4], [3, 4]]],
    ['a box one pixel wide, each row once', [1, 0, 1, 2], false, [[1, 0], [1, 2], [1, 1]]],
    ['a 1×1 box', [5, 5, 5, 5], false, [[5, 5]]],
    ['a filled box, row by row', [1, 1, 0, 0], true, [[0, 0], [1, 0], [0, 1], [1, 1]]],
  ])('draws the rect of %s', (_, [x0, y0, x1, y1], filled, expected) => {
    expect(pointPairs(shapePixels('rect', x0, y0, x1, y1, filled))).toEqual(expected);
  });

  it('draws a line whatever filled says, and nothing for an unknown shape', () => {
    expect(pointPairs(shapePixels('line', 0, 0, 2, 1, true))).toEqual([[0, 0], [1, 1], [2, 1]]);
    expect(shapePixels('triangle', 0, 0, 4, 4, true)).toEqual([]);
  });

  it('gives, within bounds, exactly the unbounded shape cut to them', () => {
    const next = integerStream(17);
    for (let n = 0; n < 1500; n++) {
      const shape = ['line', 'rect', 'ellipse'][n % 3];
      const corners = [next(-20, 20), next(-20, 20), next(-20, 20), next(-20, 20)] as const;
      const bounds = { x: next(-10, 10), y: next(-10, 10), w: next(0, 12), h: next(0, 12) };
      const filled = n % 2 === 0;
      expect(shapePixels(shape, ...corners, filled, bounds)).toEqual(
        pointsInside(shapePixels(shape, ...corners, filled), bounds),
      );
    }
  });

  it('draws a rect whose corners lie far off the canvas at once', () => {
    expect(shapePixels('rect', -1e9, 2, 1e9, 1e9, true, canvas)).toHaveLength(16 * 14);
    const corner = { x: 0, y: 0, w: 6, h: 4 };
    expect(pointRows(shapePixels('rect', 3, -1e9, 1e12, 2, false, corner), corner)).toEqual([
      '...#..',
      '...#..',
      '...###',
      '......',
    ]);
  });
});
