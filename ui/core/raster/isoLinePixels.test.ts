import { describe, expect, it } from 'vitest';
import type { Point } from '../document/point';
import type { Rect } from '../document/rect';
import { isoLinePixels } from './isoLinePixels';

const keys = (points: Point[]) => points.map(({ x, y }) => `${x},${y}`);

/** The stair walked run by run, as plainly as it can be said. */
function walkedStair(x0: number, y0: number, x1: number, y1: number, pattern: number[]): Point[] {
  const runs = pattern.length === 0 ? [2] : pattern;
  const xMajor = Math.abs(x1 - x0) >= Math.abs(y1 - y0);
  const [majorDelta, minorDelta] = xMajor ? [x1 - x0, y1 - y0] : [y1 - y0, x1 - x0];
  const majorStep = majorDelta < 0 ? -1 : 1;
  const minorStep = Math.sign(minorDelta);
  const length = Math.abs(majorDelta);
  const climb = Math.abs(minorDelta);
  const points: Point[] = [];
  let major = 0;
  let minor = 0;
  for (let run = 0; major <= length; run++) {
    for (let i = 0; i < runs[run % runs.length] && major <= length; i++, major++) {
      const [a, b] = [(xMajor ? x0 : y0) + majorStep * major, (xMajor ? y0 : x0) + minorStep * minor];
      points.push(xMajor ? { x: a, y: b } : { x: b, y: a });
    }
    if (minor < climb) minor++;
  }
  return points;
}

const inside = (bounds: Rect) => (point: Point) =>
  point.x >= bounds.x && point.x < bounds.x + bounds.w && point.y >= bounds.y && point.y < bounds.y + bounds.h;

describe('isoLinePixels', () => {
  it.each([
    [[0, 0, 10, 3], [2], '0,0 1,0 2,1 3,1 4,2 5,2 6,3 7,3 8,3 9,3 10,3'],
    [[0, 0, 4, 4], [2], '0,0 1,0 2,1 3,1 4,2'],
    [[0, 0, 5, 2], [], '0,0 1,0 2,1 3,1 4,2 5,2'],
    [[0, 0, 6, 4], [1, 2], '0,0 1,1 2,1 3,2 4,3 5,3 6,4'],
    [[5, 5, 1, 3], [2], '5,5 4,5 3,4 2,4 1,3'],
    [[0, 0, 2, -6], [3], '0,0 0,-1 0,-2 1,-3 1,-4 1,-5 2,-6'],
    [[3, 3, 3, 3], [2], '3,3'],
    [[0, 0, 4, 0], [2], '0,0 1,0 2,0 3,0 4,0'],
    [[0, 0, 3, 3], [1], '0,0 1,1 2,2 3,3'],
  ])('draws %j with %j as %s', ([x0, y0, x1, y1], pattern, expected) => {
    expect(keys(isoLinePixels(x0, y0, x1, y1, pattern)).join(' ')).toBe(expected);
  });

  it('follows the run-by-run walk in every direction and pattern', () => {
    for (const pattern of [[2], [1, 2], [3, 1, 1], [1, 1, 2], [4]]) {
      for (let x1 = -9; x1 <= 9; x1 += 3) {
        for (let y1 = -9; y1 <= 9; y1 += 2) {
          expect(isoLinePixels(1, 2, x1, y1, pattern), `${pattern} to ${x1},${y1}`).toEqual(
            walkedStair(1, 2, x1, y1, pattern),
          );
        }
      }
    }
  });

  it('with bounds keeps exactly the pixels inside them, in order', () => {
    const boxes: Rect[] = [
      { x: 0, y: 0, w: 5, h: 5 },
      { x: -3, y: 2, w: 4, h: 9 },
      { x: 4, y: -6, w: 1, h: 20 },
      { x: -20, y: 3, w: 40, h: 1 },
      { x: 0.5, y: -0.5, w: 3, h: 3 },
    ];
    for (const bounds of boxes) {
      for (const pattern of [[2], [1, 2], [3]]) {
        for (const [x1, y1] of [[11, 4], [-7, -9], [2, 13], [9, -2], [0, 0]]) {
          const whole = isoLinePixels(1, 2, x1, y1, pattern);
          expect(isoLinePixels(1, 2, x1, y1, pattern, bounds)).toEqual(whole.filter(inside(bounds)));
        }
      }
    }
  });

  it('reaches the canvas from far-off ends without walking there', () => {
    const bounds = { x: 0, y: 0, w: 8, h: 8 };
    const far = 2 ** 60;
    expect(keys(isoLinePixels(-far, 3, far, 3, [2], bounds))).toEqual(Array.from({ length: 8 }, (_, x) => `${x},3`));
    // 2:1 from a far-off corner: the climb reaches row 0 at x = 0 after 2^60 / 2 periods.
    expect(keys(isoLinePixels(-far, -far / 2, far, far / 2, [2], bounds))).toEqual([
      '0,0', '1,0', '2,1', '3,1', '4,2', '5,2', '6,3', '7,3',
    ]);
    expect(isoLinePixels(far, 0, far + 10, 5, [2], bounds)).toEqual([]);
  });

  it('draws nothing for ends that are not integers or runs that are not positive integers', () => {
    expect(isoLinePixels(0.5, 0, 4, 2, [2])).toEqual([]);
    expect(isoLinePixels(0, 0, 4, 2, [0])).toEqual([]);
    expect(isoLinePixels(0, 0, 4, 2, [1.5])).toEqual([]);
    expect(isoLinePixels(0, 0, 4, 2, [2], { x: 0, y: 0, w: 0, h: 4 })).toEqual([]);
  });
});
