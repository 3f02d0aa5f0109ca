import type { Point } from '../document/point';
import type { Rect } from '../document/rect';
import { boxWithinBounds } from './pixelRange';
import { rectPixels } from './rectPixels';
import { tracedEllipsePixels } from './tracedEllipsePixels';
import { maxTracedEllipseSide } from './traceEllipseOutline';
import { walkedEllipsePixels } from './walkedEllipsePixels';

/**
 * The ellipse inscribed in the box from (x0, y0) to (x1, y1), corners in any
 * order, drawn by the integer ellipse-in-rectangle algorithm. A box one pixel
 * thin is the filled box. The outline keeps each pixel once, in drawing
 * order; filled, each row that the outline reaches is spanned from its
 * leftmost to its rightmost outline pixel, rows in the order the outline
 * first reaches them. With `bounds` only the pixels inside them come back, in
 * the same order, for work that the bounds limit rather than the box.
 * Corners must be integers; other values give nothing.
 */
export function ellipsePixels(
  x0: number,
  y0: number,
  x1: number,
  y1: number,
  filled: boolean,
  bounds?: Rect,
): Point[] {
  if (![x0, y0, x1, y1].every(Number.isInteger)) return [];
  if (x0 === x1 || y0 === y1) return rectPixels(x0, y0, x1, y1, true, bounds);
  const box = boxWithinBounds(x0, y0, x1, y1);
  const visible = boxWithinBounds(x0, y0, x1, y1, bounds);
  if (!box || !visible) return [];
  if (box.right - box.left <= maxTracedEllipseSide && box.bottom - box.top <= maxTracedEllipseSide) {
    return tracedEllipsePixels(box, visible, filled);
  }
  return walkedEllipsePixels(box, visible, filled);
}

