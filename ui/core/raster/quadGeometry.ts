import type { Quad } from '../document/deformer';
import { subtractPoints, vectorLength } from './planeVector';
import { degenerateTolerance } from './quadAxes';

/** The numeric view of a quad: its first corner, mean edge lengths and the top edge's direction. */
export interface QuadGeometry {
  x: number;
  y: number;
  w: number;
  h: number;
  /** Degrees, −180 to 180; positive turns clockwise on screen. */
  angle: number;
}

/** Mean length of the top and bottom edges. */
function meanWidth(quad: Quad): number {
  return (vectorLength(subtractPoints(quad[0], quad[1])) + vectorLength(subtractPoints(quad[3], quad[2]))) / 2;
}

/** Mean length of the left and right edges. */
function meanHeight(quad: Quad): number {
  return (vectorLength(subtractPoints(quad[0], quad[3])) + vectorLength(subtractPoints(quad[1], quad[2]))) / 2;
}

/** Direction of the top edge in degrees. */
function topEdgeAngle(quad: Quad): number {
  return (Math.atan2(quad[1].y - quad[0].y, quad[1].x - quad[0].x) * 180) / Math.PI;
}

export function quadGeometry(quad: Quad): QuadGeometry {
  return { x: quad[0].x, y: quad[0].y, w: meanWidth(quad), h: meanHeight(quad), angle: topEdgeAngle(quad) };
}

/**
 * Whether opposite sides are parallel and equally long (the diagonals halve
 * each other). Size and angle fields only describe a parallelogram exactly.
 */
export function isParallelogram(quad: Quad, tolerance = 1e-4): boolean {
  return (
    Math.abs(quad[0].x + quad[2].x - quad[1].x - quad[3].x) < tolerance &&
    Math.abs(quad[0].y + quad[2].y - quad[1].y - quad[3].y) < tolerance
  );
}

/** The quad's size as percentages of the source quad's, and its angle; a zero source size counts as 100 %. */
export function quadScalePercent(quad: Quad, source: Quad): { w: number; h: number; angle: number } {
  const percent = (now: number, before: number) => (before < degenerateTolerance ? 100 : (now / before) * 100);
  return {
    w: percent(meanWidth(quad), meanWidth(source)),
    h: percent(meanHeight(quad), meanHeight(source)),
    angle: topEdgeAngle(quad),
  };
}
