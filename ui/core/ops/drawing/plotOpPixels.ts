import type { TileMode } from '../../document/document';
import type { Point } from '../../document/point';
import type { Rect } from '../../document/rect';
import { mirrorPoints } from '../../raster/mirrorPoints';
import type { SymmetryGroup } from '../../raster/symmetryGroup';
import { wrappedPixelIndex } from '../../raster/tileWrap';
import { skipPixel, type Ink } from './ditherInk';
import { WrittenArea } from './writtenArea';

/** A point that may carry its own slot, as brush cells in colour do. */
export type PlotPoint = Point & { slot?: number };

/**
 * A function that writes one point with a slot the way `plotOpPixels` does:
 * wrapped on the tile mode's axes (dropped when off the canvas on another),
 * then repeated at all its mirror images, each written position taking the
 * ink's value there, else the slot, and joining `written` when given.
 * Allocates nothing per point.
 */
export function opPixelPlotter(
  pixels: Uint8Array,
  width: number,
  height: number,
  group?: SymmetryGroup | null,
  ink?: Ink | null,
  tileMode?: TileMode | null,
  written?: WrittenArea,
): (x: number, y: number, slot: number) => void {
  const images = new Int32Array(16);
  const put = (x: number, y: number, slot: number) => {
    const value = ink ? ink(x, y) : slot;
    if (value === skipPixel) return;
    pixels[y * width + x] = value;
    written?.add(x, y);
  };
  return (pointX, pointY, slot) => {
    const at = wrappedPixelIndex(pointX, pointY, width, height, tileMode);
    if (at < 0) return;
    const x = at % width;
    const y = (at - x) / width;
    if (!group) {
      put(x, y, slot);
      return;
    }
    const count = mirrorPoints(group, x, y, width, height, images, tileMode);
    for (let k = 0; k < count; k++) put(images[2 * k], images[2 * k + 1], slot);
  };
}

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
  const written = new WrittenArea();
  const plot = opPixelPlotter(pixels, width, height, group, ink, tileMode, written);
  for (const point of points) plot(point.x, point.y, point.slot ?? slot);
  return written.rect();
}
