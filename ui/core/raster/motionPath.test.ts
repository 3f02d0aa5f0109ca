import { describe, expect, it } from 'vitest';
import type { TweenPath } from '../document/tweenSpan';
import { pathOffsetAt, pathProgress, pointAtArcFraction, samplePath } from './motionPath';

function path(points: [number, number][], smooth: boolean, closed = false): TweenPath {
  return { points: points.map(([x, y]) => ({ x, y })), smooth, closed };
}

describe('samplePath', () => {
  it('samples an open smooth path of 2 points as 33 points on the line between them', () => {
    const samples = samplePath(path([[0, 0], [32, 16]], true));
    expect(samples.pts).toHaveLength(33);
    expect(samples.pts[0]).toEqual({ x: 0, y: 0 });
    expect(samples.pts[32]).toEqual({ x: 32, y: 16 });
    samples.pts.forEach((point, i) => {
      expect(point.y).toBeCloseTo(point.x / 2, 9);
      if (i > 0) expect(point.x).toBeGreaterThan(samples.pts[i - 1].x);
    });
    expect(samples.cum[0]).toBe(0);
    expect(samples.total).toBeCloseTo(Math.hypot(32, 16), 9);
  });

  it('samples a closed straight path at its points and ends on the first', () => {
    const samples = samplePath(path([[0, 0], [3, 0], [3, 4]], false, true));
    expect(samples.pts).toEqual([
      { x: 0, y: 0 },
      { x: 3, y: 0 },
      { x: 3, y: 4 },
      { x: 0, y: 0 },
    ]);
    expect(samples.cum).toEqual([0, 3, 7, 12]);
    expect(samples.total).toBe(12);
  });

  it('passes a smooth curve through every point and wraps the controls of a closed one', () => {
    const points: [number, number][] = [[0, 0], [10, 0], [10, 10], [0, 10]];
    const open = samplePath(path(points, true));
    const closed = samplePath(path(points, true, true));
    expect(open.pts).toHaveLength(3 * 32 + 1);
    expect(closed.pts).toHaveLength(4 * 32 + 1);
    for (let j = 0; j < 4; j++) {
      expect(closed.pts[j * 32].x).toBeCloseTo(points[j][0], 9);
      expect(closed.pts[j * 32].y).toBeCloseTo(points[j][1], 9);
    }
    // A closed curve leaves its first point heading away from the last one; an open one almost straight along.
    expect(closed.pts[1].y).toBeLessThan(-0.1);
    expect(open.pts[1].y).toBeGreaterThan(-0.01);
  });
});

describe('pointAtArcFraction and pathOffsetAt', () => {
  const corner = samplePath(path([[0, 0], [3, 0], [3, 4]], false));

  it.each([
    [0, 0, 0],
    [0.5, 3, 0.5],
    [3 / 7, 3, 0],
    [1, 3, 4],
    [-1, 0, 0],
    [2, 3, 4],
  ])('at %d of the length lies at (%d, %d)', (t, x, y) => {
    const point = pointAtArcFraction(corner, t);
    expect(point.x).toBeCloseTo(x, 12);
    expect(point.y).toBeCloseTo(y, 12);
  });

  it('rounds each point half up before taking the offset from the first', () => {
    const line = samplePath(path([[0.4, -0.5], [5.4, -0.5]], false));
    // 0.4 rounds to 0 and −0.5 to 0; 2.9 to 3.
    expect(pathOffsetAt(line, 0.5)).toEqual({ dx: 3, dy: 0 });
    expect(pathOffsetAt(line, 0)).toEqual({ dx: 0, dy: 0 });
  });

  it('keeps every offset at zero on a path of one repeated point', () => {
    const still = samplePath(path([[2, 2], [2, 2], [2, 2]], true));
    expect(still.total).toBe(0);
    expect(pathOffsetAt(still, 0.7)).toEqual({ dx: 0, dy: 0 });
  });
});

describe('pathProgress', () => {
  it('spreads a closed loop over n + 1 steps and ends an open path on its end', () => {
    expect([1, 2, 3].map((i) => pathProgress(i, 3, true, 'linear'))).toEqual([0.25, 0.5, 0.75]);
    expect(pathProgress(3, 3, false, 'linear')).toBe(1);
    expect(pathProgress(1, 2, false, 'easeIn')).toBe(0.25);
  });
});
