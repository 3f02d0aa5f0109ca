import type { Rect } from '../document/rect';
import { isoEllipse, isoEllipseSpan } from './isoEllipse';
import { pushIsoEllipseOutline } from './isoEllipseOutline';
import type { IsoFace, IsoPixel } from './isoPixel';
import type { IsoRoundSolid } from './normalizeIsoShape';
import { linePiece, type RowSpanSource } from './pixelPiece';
import { pushRowHull } from './rowHull';

/**
 * The cone's pixels in drawing order: its side from the two-pixel apex down
 * to the base ellipse, split into left and right at x; or its wireframe; or
 * both. A cone has no top face. With `bounds` only the pixels inside them.
 */
export function isoConePixels(cone: IsoRoundSolid, bounds?: Rect): IsoPixel[] {
  const { x, y, rw, h, dia } = cone;
  const ellipse = isoEllipse(dia, rw);
  const left = x - dia / 2;
  const top = y - ellipse.rows + 1;
  const apex = y - ellipse.rows / 2 - h;
  const leftEdge = linePiece({ x: x - 1, y: apex }, { x: left, y: top + ellipse.first });
  const rightEdge = linePiece({ x, y: apex }, { x: left + dia - 1, y: top + ellipse.first });
  const pixels: IsoPixel[] = [];

  if (!cone.wire) {
    const base: RowSpanSource = {
      top,
      bottom: y,
      spanAt: (row) => {
        const [from, to] = isoEllipseSpan(ellipse, row - top);
        return [left + from, left + to];
      },
    };
    const sideAt = (column: number): IsoFace => (column < x ? 'left' : 'right');
    pushRowHull(pixels, [leftEdge, rightEdge, base], sideAt, bounds);
  }
  if (cone.wire || cone.edges) {
    for (const edge of [leftEdge, rightEdge]) {
      for (const point of edge.pixels(bounds)) pixels.push({ ...point, face: 'line' });
    }
    pushIsoEllipseOutline(pixels, ellipse, left, top, ellipse.first, bounds);
  }
  return pixels;
}
