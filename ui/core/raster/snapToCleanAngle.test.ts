import { describe, expect, it } from 'vitest';
import { cleanAngleDirections, snapToCleanAngle } from './snapToCleanAngle';

const start = { x: -3, y: 5 };
const drag = (dx: number, dy: number) => ({ x: start.x + dx, y: start.y + dy });

describe('cleanAngleDirections', () => {
  it('holds the ratios 1:1, 2:1, 3:1, 3:2, 4:1 and 4:3 in every direction and the axes for maxRun 4', () => {
    const table = cleanAngleDirections(4);
    expect(table).toHaveLength(48);
    expect(new Set(table.map(({ x, y }) => `${x},${y}`)).size).toBe(48);
    const patternOf = (x: number, y: number) => table.find((entry) => entry.x === x && entry.y === y)?.pattern;
    expect(patternOf(1, -1)).toEqual([1]);
    expect(patternOf(-2, 1)).toEqual([2]);
    expect(patternOf(1, 3)).toEqual([3]);
    expect(patternOf(3, 2)).toEqual([1, 2]);
    expect(patternOf(-2, -3)).toEqual([1, 2]);
    expect(patternOf(4, 1)).toEqual([4]);
    expect(patternOf(3, -4)).toEqual([1, 1, 2]);
    expect(table.slice(-4)).toEqual([
      { x: 1, y: 0 },
      { x: -1, y: 0 },
      { x: 0, y: 1 },
      { x: 0, y: -1 },
    ]);
  });

  it('builds each table once', () => {
    expect(cleanAngleDirections(3)).toBe(cleanAngleDirections(3));
    expect(cleanAngleDirections(2)).toHaveLength(4 + 8 + 4);
  });
});

describe('snapToCleanAngle', () => {
  it.each([
    ['to (4, 1), nearer than (3, 1)', [7, 2], 4, { ...drag(8, 2), pattern: [4] }],
    ['a steep drag to (−1, 3)', [-2, 6], 4, { ...drag(-2, 6), pattern: [3] }],
    ['to 4:3 runs', [8, -6], 4, { ...drag(8, -6), pattern: [1, 1, 2] }],
    ['a nearly flat drag to the axis, with no pattern', [20, 1], 4, drag(20, 0)],
    ['with a smaller maxRun to the nearest ratio it allows', [7, 2], 3, { ...drag(6, 2), pattern: [3] }],
    ['a tiny drag to one whole step', [1, 0], 4, drag(1, 0)],
  ])('snaps %s', (_, [dx, dy], maxRun, expected) => {
    expect(snapToCleanAngle(start, drag(dx, dy), maxRun)).toEqual(expected);
  });

  it('gives none only for an empty drag', () => {
    expect(snapToCleanAngle(start, start)).toBeNull();
    for (let dx = -6; dx <= 6; dx++) {
      for (let dy = -6; dy <= 6; dy++) {
        if (dx !== 0 || dy !== 0) expect(snapToCleanAngle(start, drag(dx, dy))).not.toBeNull();
      }
    }
  });
});
