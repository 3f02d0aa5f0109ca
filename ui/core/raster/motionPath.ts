import type { Point } from '../document/point';
import type { Easing, TweenPath } from '../document/tweenSpan';
import { ease } from './easing';
import { lerpPoint, vectorLength, subtractPoints } from './planeVector';
import { roundHalfUp } from './roundHalfUp';

/** A motion path as a polyline with the arc length reached at each of its points. */
export interface PathSamples {
  pts: Point[];
  /** Cumulative arc length at each point; the first is 0. */
  cum: number[];
  /** The last `cum`: the length of the whole path. */
  total: number;
}

/** Samples per curve segment of a smooth path. */
const samplesPerSegment = 32;

/** The uniform Catmull-Rom curve (tension 1/2) from p1 to p2 at t in 0..1. */
function catmullRom(p0: Point, p1: Point, p2: Point, p3: Point, t: number): Point {
  const t2 = t * t;
  const t3 = t2 * t;
  const axis = (a: number, b: number, c: number, d: number) =>
    0.5 * (2 * b + (c - a) * t + (2 * a - 5 * b + 4 * c - d) * t2 + (3 * b - a - 3 * c + d) * t3);
  return { x: axis(p0.x, p1.x, p2.x, p3.x), y: axis(p0.y, p1.y, p2.y, p3.y) };
}

/**
 * The path as samples: 32 per segment on the curve through the points when
 * smooth, else the segments' start points; then the end (the first point
 * again on a closed path). An open path repeats its end points as the outer
 * controls of its first and last segments; a closed one wraps around.
 */
export function samplePath(path: TweenPath): PathSamples {
  const { points, closed } = path;
  const count = points.length;
  const segments = closed ? count : count - 1;
  const pts: Point[] = [];
  const control = (i: number): Point =>
    closed ? points[((i % count) + count) % count] : points[Math.min(count - 1, Math.max(0, i))];
  for (let j = 0; j < segments; j++) {
    if (!path.smooth) {
      pts.push({ x: points[j].x, y: points[j].y });
      continue;
    }
    const p0 = control(j - 1);
    const p1 = control(j);
    const p2 = control(j + 1);
    const p3 = control(j + 2);
    for (let k = 0; k < samplesPerSegment; k++) pts.push(catmullRom(p0, p1, p2, p3, k / samplesPerSegment));
  }
  const end = closed ? points[0] : points[count - 1];
  pts.push({ x: end.x, y: end.y });
  const cum = [0];
  for (let i = 1; i < pts.length; i++) cum.push(cum[i - 1] + vectorLength(subtractPoints(pts[i], pts[i - 1])));
  return { pts, cum, total: cum[cum.length - 1] };
}

/** The point the fraction t (clamped to 0..1) of the way along the path, by arc length. */
export function pointAtArcFraction(samples: PathSamples, t: number): Point {
  const { pts, cum, total } = samples;
  if (total === 0) return { x: pts[0].x, y: pts[0].y };
  const target = Math.min(1, Math.max(0, t)) * total;
  // The last sample whose length is at most the target.
  let low = 0;
  let high = cum.length - 1;
  while (low < high) {
    const middle = Math.ceil((low + high) / 2);
    if (cum[middle] <= target) low = middle;
    else high = middle - 1;
  }
  if (low === pts.length - 1) return { x: pts[low].x, y: pts[low].y };
  const span = cum[low + 1] - cum[low];
  if (span === 0) return { x: pts[low].x, y: pts[low].y };
  return lerpPoint(pts[low], pts[low + 1], (target - cum[low]) / span);
}

/** The whole-pixel offset of the point at t from the path's first point, each rounded first. */
export function pathOffsetAt(samples: PathSamples, t: number): { dx: number; dy: number } {
  const at = pointAtArcFraction(samples, t);
  const first = samples.pts[0];
  return { dx: roundHalfUp(at.x) - roundHalfUp(first.x), dy: roundHalfUp(at.y) - roundHalfUp(first.y) };
}

/**
 * The eased progress along the path of step i of n. A closed path divides by
 * n + 1, so that the last step of a loop stops short of the start it returns to.
 */
export function pathProgress(i: number, n: number, closed: boolean, easing: Easing): number {
  return ease(closed ? i / (n + 1) : i / n, easing);
}
