import type { TileMode } from '../../document/document';
import type { Point } from '../../document/point';
import type { Rect } from '../../document/rect';
import { mirrorPoints } from '../../raster/mirrorPoints';
import type { SymmetryGroup } from '../../raster/symmetryGroup';
import { wrappedPixelIndex } from '../../raster/tileWrap';
import { skipPixel, type Ink } from './ditherInk';

/** A point that may carry its own slot, as brush cells in colour do. */
export type PlotPoint = Point & { slot?: number };

/**
 * Writes the points into the pixels in list order, later ones over earlier:
 * each point wrapped on the tile mode's axes (dropped when off the canvas on
 * another), then repeated at all its mirror images; each written position
 * takes the ink's value there, else the point's own slot, else the op's slot.
 * Answers the rectangle holding every written position, null when none was.
 */
export function plotOpPixels(
  pixels: Uint8Array,
  width: number,
  height: number,
  points: readonly PlotPoint[],
  slot: number,
  group?: SymmetryGroup | null,
  ink?: Ink | null,
  tileMode?: TileMode | null,
): Rect | null {
  const images = new Int32Array(16);
  let left = width;
  let top = height;
  let right = -1;
  let bottom = -1;
  const put = (x: number, y: number, pointSlot: number) => {
    const value = ink ? ink(x, y) : pointSlot;
    if (value === skipPixel) return;
    pixels[y * width + x] = value;
    if (x < left) left = x;
    if (x > right) right = x;
    if (y < top) top = y;
    if (y > bottom) bottom = y;
  };
  for (const point of points) {
    const at = wrappedPixelIndex(point.x, point.y, width, height, tileMode);
    if (at < 0) continue;
    const x = at % width;
    const y = (at - x) / width;
    const pointSlot = point.slot ?? slot;
    if (!group) {
      put(x, y, pointSlot);
      continue;
    }
    const count = mirrorPoints(group, x, y, width, height, images, tileMode);
    for (let k = 0; k < count; k++) put(images[2 * k], images[2 * k + 1], pointSlot);
  }
  return right < 0 ? null : { x: left, y: top, w: right - left + 1, h: bottom - top + 1 };
}
