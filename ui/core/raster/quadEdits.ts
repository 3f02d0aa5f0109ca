import type { Quad } from '../document/deformer';
import type { Point } from '../document/point';
import { addPoints, subtractPoints } from './planeVector';
import { copyQuad } from './copyPoints';
import { degenerateTolerance, mapQuad, scaleQuadAlongAxes } from './quadAxes';
import { quadGeometry } from './quadGeometry';

/** Values typed into the numeric transform fields; absent ones stay as they are. */
export interface QuadEdits {
  x?: number;
  y?: number;
  w?: number;
  h?: number;
  angle?: number;
}

export interface QuadEditOptions {
  /** Centre of rotation. */
  pivot: Point;
  /** A lone width or height edit scales the other side by the same factor. */
  lockRatio: boolean;
}

function rotateAbout(point: Point, pivot: Point, degrees: number): Point {
  const radians = (degrees * Math.PI) / 180;
  const cos = Math.cos(radians);
  const sin = Math.sin(radians);
  const dx = point.x - pivot.x;
  const dy = point.y - pivot.y;
  return { x: pivot.x + dx * cos - dy * sin, y: pivot.y + dx * sin + dy * cos };
}

/**
 * Applies numeric edits to a quad, in order: move its first corner to (x, y),
 * scale it along its own top and left edges from that corner to the new mean
 * width and height (unless it has no size), then turn it about the pivot to
 * the new angle. The pivot does not follow the move.
 */
export function applyQuadEdits(quad: Quad, edits: QuadEdits, options: QuadEditOptions): Quad {
  const start = quadGeometry(quad);
  let result = copyQuad(quad);
  if (edits.x !== undefined || edits.y !== undefined) {
    const offset = { x: (edits.x ?? start.x) - start.x, y: (edits.y ?? start.y) - start.y };
    result = mapQuad(result, (corner) => addPoints(corner, offset));
  }
  const resized = edits.w !== undefined || edits.h !== undefined;
  if (resized && start.w > degenerateTolerance && start.h > degenerateTolerance) {
    let fw = edits.w === undefined ? 1 : edits.w / start.w;
    let fh = edits.h === undefined ? 1 : edits.h / start.h;
    if (options.lockRatio && edits.h === undefined) fh = fw;
    if (options.lockRatio && edits.w === undefined) fw = fh;
    const origin = result[0];
    const u = subtractPoints(result[1], origin);
    const v = subtractPoints(result[3], origin);
    result = scaleQuadAlongAxes(result, origin, u, v, fw, fh);
  }
  if (edits.angle !== undefined) {
    const turn = edits.angle - start.angle;
    result = mapQuad(result, (corner) => rotateAbout(corner, options.pivot, turn));
  }
  return result;
}
