import type { BezierEdge } from '../document/deformer';
import type { Point } from '../document/point';

/** The point at t of the cubic edge from `start` to `end`, in the Bernstein form. */
export function cubicBezierPoint(start: Point, edge: BezierEdge, end: Point, t: number): Point {
  const s = 1 - t;
  const a = s * s * s;
  const b = 3 * s * s * t;
  const c = 3 * s * t * t;
  const d = t * t * t;
  return {
    x: a * start.x + b * edge.h1.x + c * edge.h2.x + d * end.x,
    y: a * start.y + b * edge.h1.y + c * edge.h2.y + d * end.y,
  };
}
