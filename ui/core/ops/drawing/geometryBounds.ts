import type { TileMode } from '../../document/document';
import type { Rect } from '../../document/rect';
import { wrapsX, wrapsY } from '../../raster/tileMode';

/** How many canvas widths (heights) geometry may reach past the canvas on a wrapping axis. */
const wrapReach = 2;

/**
 * The area a shape, polygon or stroke is rasterised in, so that geometry far
 * off the canvas costs nothing: the canvas on an axis that does not wrap, the
 * canvas widened by the wrap reach on one that does; or the message that
 * refuses coordinates beyond that reach, since they would roll round many
 * times over.
 */
export function geometryBounds(
  xs: readonly number[],
  ys: readonly number[],
  width: number,
  height: number,
  mode: TileMode | null,
): Rect | string {
  const bounds: Rect = { x: 0, y: 0, w: width, h: height };
  if (wrapsX(mode)) {
    bounds.x = -wrapReach * width;
    bounds.w = (2 * wrapReach + 1) * width;
    if (xs.some((x) => x < bounds.x || x >= bounds.x + bounds.w)) {
      return `with wrap, x coordinates must lie in ${bounds.x}..${bounds.x + bounds.w - 1}`;
    }
  }
  if (wrapsY(mode)) {
    bounds.y = -wrapReach * height;
    bounds.h = (2 * wrapReach + 1) * height;
    if (ys.some((y) => y < bounds.y || y >= bounds.y + bounds.h)) {
      return `with wrap, y coordinates must lie in ${bounds.y}..${bounds.y + bounds.h - 1}`;
    }
  }
  return bounds;
}
