import type { Point } from '../document/point';

// Points double as vectors in document pixels (y grows downward).

export function addPoints(a: Point, b: Point): Point {
  return { x: a.x + b.x, y: a.y + b.y };
}

export function subtractPoints(a: Point, b: Point): Point {
  return { x: a.x - b.x, y: a.y - b.y };
}

export function scaleVector(v: Point, factor: number): Point {
  return { x: v.x * factor, y: v.y * factor };
}

export function dotProduct(a: Point, b: Point): number {
  return a.x * b.x + a.y * b.y;
}

export function vectorLength(v: Point): number {
  return Math.hypot(v.x, v.y);
}

export function midpoint(a: Point, b: Point): Point {
  return { x: (a.x + b.x) / 2, y: (a.y + b.y) / 2 };
}

/** The point the fraction t of the way from `from` to `to`; t may lie outside 0..1. */
export function lerpPoint(from: Point, to: Point, t: number): Point {
  return { x: from.x + (to.x - from.x) * t, y: from.y + (to.y - from.y) * t };
}
