import type { Rect } from '../document/rect';
import { isoEllipse, isoEllipseHalfWidth, isoEllipseSpan, type IsoEllipse } from './isoEllipse';
import { pushIsoEllipseOutline } from './isoEllipseOutline';
import type { IsoFace, IsoPixel } from './isoPixel';
import type { IsoRoundSolid } from './normalizeIsoShape';
import { linePiece } from './pixelPiece';
import { boxWithinBounds } from './pixelRange';
import { pushRowSpan } from './rowHull';

/** The half-width of the widest ellipse row among rows from..to, which overlap the ellipse. */
function widestHalfWidth(ellipse: IsoEllipse, from: number, to: number): number {
  if (from <= ellipse.last && to >= ellipse.first) return ellipse.dia / 2;
  return isoEllipseHalfWidth(ellipse, to < ellipse.first ? to : from);
}

/**
 * The cylinder's pixels in drawing order: the side (the ellipse swept up by
 * the height) split into left and right at x, then the top ellipse; or its
 * wireframe; or both. With `bounds` only the pixels inside them.
 */
export function isoCylinderPixels(cylinder: IsoRoundSolid, bounds?: Rect): IsoPixel[] {
  const { x, y, rw, h, dia } = cylinder;
  const ellipse = isoEllipse(dia, rw);
  const left = x - dia / 2;
  const top = y - ellipse.rows + 1;
  const pixels: IsoPixel[] = [];

  if (!cylinder.wire) {
    const sideAt = (column: number): IsoFace => (column < x ? 'left' : 'right');
    const rows = boxWithinBounds(0, top - h, 0, y, bounds && { ...bounds, x: 0, w: 1 });
    for (let j = 0; rows && j <= rows.bottom - rows.top; j++) {
      const row = rows.top + j;
      const from = Math.max(0, row - top);
      const to = Math.min(ellipse.rows - 1, row - top + h);
      const halfWidth = widestHalfWidth(ellipse, from, to);
      pushRowSpan(pixels, row, x - halfWidth, x + halfWidth - 1, sideAt, bounds);
    }
    for (let r = 0; r < ellipse.rows; r++) {
      const [from, to] = isoEllipseSpan(ellipse, r);
      pushRowSpan(pixels, top - h + r, left + from, left + to, () => 'top', bounds);
    }
  }
  if (cylinder.wire || cylinder.edges) {
    pushIsoEllipseOutline(pixels, ellipse, left, top - h, 0, bounds);
    for (const column of [left, left + dia - 1]) {
      const edge = linePiece({ x: column, y: top - h + ellipse.first }, { x: column, y: top + ellipse.last });
      for (const point of edge.pixels(bounds)) pixels.push({ ...point, face: 'line' });
    }
    pushIsoEllipseOutline(pixels, ellipse, left, top, ellipse.first, bounds);
  }
  return pixels;
}
