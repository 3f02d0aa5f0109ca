import type { Quad } from '../document/deformer';
import type { Point } from '../document/point';
import { copyPoint } from './copyPoints';
import { subtractPoints } from './planeVector';

/** Below this a length or a determinant counts as zero. */
export const degenerateTolerance = 1e-9;

/** A new quad of `move` applied to each corner. */
export function mapQuad(quad: Quad, move: (corner: Point) => Point): Quad {
  return [move(quad[0]), move(quad[1]), move(quad[2]), move(quad[3])];
}

/** The numbers a, b with w = a·u + b·v, or null when u and v are (nearly) parallel. */
export function basisCoordinates(u: Point, v: Point, w: Point): { a: number; b: number } | null {
  const determinant = u.x * v.y - u.y * v.x;
  if (Math.abs(determinant) < degenerateTolerance) return null;
  return {
    a: (w.x * v.y - w.y * v.x) / determinant,
    b: (u.x * w.y - u.y * w.x) / determinant,
  };
}

/**
 * Scales the quad by su along u and sv along v about origin. A corner whose
 * coordinates in (u, v) cannot be solved stays where it is.
 */
export function scaleQuadAlongAxes(quad: Quad, origin: Point, u: Point, v: Point, su: number, sv: number): Quad {
  return mapQuad(quad, (corner) => {
    const coordinates = basisCoordinates(u, v, subtractPoints(corner, origin));
    if (!coordinates) return copyPoint(corner);
    const a = su * coordinates.a;
    const b = sv * coordinates.b;
    return { x: origin.x + a * u.x + b * v.x, y: origin.y + a * u.y + b * v.y };
  });
}
