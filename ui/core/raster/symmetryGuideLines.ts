import type { Symmetry } from '../document/document';
import { groupHasMatrix, mirrorMatrices, symmetryGroup } from './symmetryGroup';
import { mirrorKinds } from './symmetry';

/** A mirror axis as the stage draws it, in canvas pixels. */
export interface GuideLine {
  x0: number;
  y0: number;
  x1: number;
  y1: number;
  /** The chosen mirrors imply this one, but it was not chosen itself. */
  derived: boolean;
}

/**
 * One guide line per mirror of the symmetry's group, in the order x, y, d, a.
 * The diagonals run through the axis point far enough to cross the canvas.
 */
export function symmetryGuideLines(symmetry: Symmetry | null | undefined, width: number, height: number): GuideLine[] {
  const group = symmetryGroup(symmetry);
  if (!symmetry || !group) return [];
  const ox = symmetry.ax2 / 2;
  const oy = symmetry.by2 / 2;
  const reach = width + height;
  const lines: GuideLine[] = [];
  for (const kind of mirrorKinds) {
    const matrix = mirrorMatrices.get(kind);
    if (!matrix || !groupHasMatrix(group, matrix)) continue;
    const derived = !symmetry.mirrors.includes(kind);
    if (kind === 'x') lines.push({ x0: ox, y0: 0, x1: ox, y1: height, derived });
    else if (kind === 'y') lines.push({ x0: 0, y0: oy, x1: width, y1: oy, derived });
    else if (kind === 'd') lines.push({ x0: ox - reach, y0: oy - reach, x1: ox + reach, y1: oy + reach, derived });
    else lines.push({ x0: ox - reach, y0: oy + reach, x1: ox + reach, y1: oy - reach, derived });
  }
  return lines;
}
