import type { Quad } from '../document/deformer';
import type { Point } from '../document/point';
import { addPoints, dotProduct, midpoint, scaleVector, subtractPoints, vectorLength } from './planeVector';
import { copyQuad } from './copyPoints';
import { basisCoordinates, degenerateTolerance, scaleQuadAlongAxes } from './quadAxes';
import { snapScaleFactor } from './scaleSnap';

/** Keys held during a handle drag; `cmd` is the Command key or the Control key. */
export interface TransformModifiers {
  shift: boolean;
  alt: boolean;
  cmd: boolean;
}

/** A corner of a quad: 0 top-left, 1 top-right, 2 bottom-right, 3 bottom-left. */
export type QuadCorner = 0 | 1 | 2 | 3;

/** An edge of a quad: 0 top (corners 0–1), 1 right, 2 bottom, 3 left (corners 3–0). */
export type QuadEdge = 0 | 1 | 2 | 3;

// Corner i's neighbour along the top or bottom edge, and along the left or right edge.
const horizontalNeighbour = [1, 0, 3, 2] as const;
const verticalNeighbour = [3, 2, 1, 0] as const;

/** The unit vector from `from` toward `to`, or null when the two (nearly) coincide. */
function unitVector(from: Point, to: Point): Point | null {
  const direction = subtractPoints(to, from);
  const length = vectorLength(direction);
  return length < degenerateTolerance ? null : scaleVector(direction, 1 / length);
}

/**
 * The new quad for a drag of corner `corner` to `pointer`, from the quad as it
 * was when the drag began. Without `cmd` the quad scales along its own edges:
 * uniformly by the pointer's projection onto the diagonal, or freely on each
 * axis with `shift`, about the opposite corner or, with `alt`, the pivot; the
 * factors snap. With `cmd` the corner moves freely.
 */
export function dragCornerHandle(
  quad: Quad,
  corner: QuadCorner,
  pointer: Point,
  modifiers: TransformModifiers,
  pivot: Point,
): Quad {
  if (modifiers.cmd) return dragCornerFree(quad, corner, pointer, modifiers);
  const opposite = (corner + 2) % 4;
  const origin = quad[opposite];
  const u = subtractPoints(quad[(opposite + 1) % 4], origin);
  const v = subtractPoints(quad[(opposite + 3) % 4], origin);
  const anchor = modifiers.alt ? pivot : origin;
  let su: number;
  let sv: number;
  if (modifiers.shift) {
    const start = basisCoordinates(u, v, subtractPoints(quad[corner], anchor));
    const now = basisCoordinates(u, v, subtractPoints(pointer, anchor));
    if (!start || !now) return copyQuad(quad);
    su = Math.abs(start.a) < degenerateTolerance ? 1 : now.a / start.a;
    sv = Math.abs(start.b) < degenerateTolerance ? 1 : now.b / start.b;
  } else {
    const diagonal = subtractPoints(quad[corner], anchor);
    const diagonalSquared = dotProduct(diagonal, diagonal);
    if (diagonalSquared < degenerateTolerance) return copyQuad(quad);
    su = sv = dotProduct(subtractPoints(pointer, anchor), diagonal) / diagonalSquared;
  }
  return scaleQuadAlongAxes(quad, anchor, u, v, snapScaleFactor(su), snapScaleFactor(sv));
}

/**
 * A corner drag with `cmd`: the corner follows the pointer. With `alt` the
 * opposite corner moves the other way; with `alt` and `shift` the corner
 * slides along whichever of its two edges the pointer moved further along,
 * and that edge's other corner slides the other way.
 */
function dragCornerFree(quad: Quad, corner: QuadCorner, pointer: Point, modifiers: TransformModifiers): Quad {
  const result = copyQuad(quad);
  const start = quad[corner];
  if (modifiers.alt && modifiers.shift) {
    const horizontal = horizontalNeighbour[corner];
    const vertical = verticalNeighbour[corner];
    const e1 = unitVector(start, quad[horizontal]);
    const e2 = unitVector(start, quad[vertical]);
    if (!e1 || !e2) return result;
    const offset = subtractPoints(pointer, start);
    const along1 = dotProduct(offset, e1);
    const along2 = dotProduct(offset, e2);
    const alongHorizontal = Math.abs(along1) >= Math.abs(along2);
    const neighbour = alongHorizontal ? horizontal : vertical;
    const slide = alongHorizontal ? scaleVector(e1, along1) : scaleVector(e2, along2);
    result[corner] = addPoints(start, slide);
    result[neighbour] = subtractPoints(quad[neighbour], slide);
    return result;
  }
  result[corner] = { ...pointer };
  if (modifiers.alt) {
    const opposite = (corner + 2) % 4;
    result[opposite] = subtractPoints(quad[opposite], subtractPoints(pointer, start));
  }
  return result;
}

/**
 * The new quad for a drag of the midpoint handle of edge `edge` (0 top,
 * 1 right, 2 bottom, 3 left) to `pointer`, from the quad as it was when the
 * drag began. Without `cmd` the quad stretches across the edge about the
 * opposite edge or, with `alt`, the pivot, with the factor snapped. With `cmd`
 * the edge moves by the pointer's offset (only along itself with `shift`, a
 * skew), and with `alt` the opposite edge moves the other way.
 */
export function dragEdgeHandle(
  quad: Quad,
  edge: QuadEdge,
  pointer: Point,
  modifiers: TransformModifiers,
  pivot: Point,
): Quad {
  const a = edge;
  const b = (edge + 1) % 4;
  const s = (edge + 2) % 4;
  const c = (edge + 3) % 4;
  const handle = midpoint(quad[a], quad[b]);
  if (modifiers.cmd) {
    let delta = subtractPoints(pointer, handle);
    if (modifiers.shift) {
      const along = unitVector(quad[a], quad[b]);
      if (!along) return copyQuad(quad);
      delta = scaleVector(along, dotProduct(delta, along));
    }
    const result = copyQuad(quad);
    result[a] = addPoints(quad[a], delta);
    result[b] = addPoints(quad[b], delta);
    if (modifiers.alt) {
      result[s] = subtractPoints(quad[s], delta);
      result[c] = subtractPoints(quad[c], delta);
    }
    return result;
  }
  const oppositeHandle = midpoint(quad[s], quad[c]);
  const along = subtractPoints(quad[c], quad[s]);
  const across = subtractPoints(handle, oppositeHandle);
  const anchor = modifiers.alt ? pivot : oppositeHandle;
  const start = basisCoordinates(along, across, subtractPoints(handle, anchor));
  const now = basisCoordinates(along, across, subtractPoints(pointer, anchor));
  if (!start || !now || Math.abs(start.b) < degenerateTolerance) return copyQuad(quad);
  return scaleQuadAlongAxes(quad, anchor, along, across, 1, snapScaleFactor(now.b / start.b));
}
