import type { Point } from '../document/point';

/** The point the fraction t of the way from `from` to `to`; t may lie outside 0..1. */
export function lerpPoint(from: Point, to: Point, t: number): Point {
  return { x: from.x + (to.x - from.x) * t, y: from.y + (to.y - from.y) * t };
}
