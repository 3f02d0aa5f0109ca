import type { Symmetry } from '../core/document/document';
import type { Point } from '../core/document/point';
import { symmetryGuideLines } from '../core/raster/symmetryGuideLines';

/** How near (canvas pixels, across the line) the pointer must be to grab a symmetry axis. */
export const symmetryAxisReach = 6;

/**
 * Whether a canvas-pixel point lies within reach of one of the axes the user chose (axes the
 * chosen mirrors only imply cannot be grabbed).
 */
export function nearChosenSymmetryAxis(
  symmetry: Symmetry | null,
  width: number,
  height: number,
  point: Point,
  pixelSize: number,
): boolean {
  if (!symmetry) return false;
  return symmetryGuideLines(symmetry, width, height).some((line) => {
    if (line.derived) return false;
    const x0 = line.x0 * pixelSize;
    const y0 = line.y0 * pixelSize;
    const dx = line.x1 * pixelSize - x0;
    const dy = line.y1 * pixelSize - y0;
    const length = Math.hypot(dx, dy);
    if (length === 0) return false;
    return Math.abs(dx * (point.y - y0) - dy * (point.x - x0)) / length <= symmetryAxisReach;
  });
}

/** The symmetry centre (doubled pixel units) for a pointer at a canvas-pixel point: half-pixel steps. */
export function symmetryCentreAt(point: Point, pixelSize: number): { ax2: number; by2: number } {
  return { ax2: Math.round((2 * point.x) / pixelSize), by2: Math.round((2 * point.y) / pixelSize) };
}
