import type { Point } from '../document/point';
import { blitPixels } from './blitPixels';
import { roundHalfDown } from './roundHalfDown';

/** Displacements closer than this count as one. */
const shiftTolerance = 1e-9;

/**
 * The one vector by which every destination point lies from its source
 * point, or null when they differ (or there are no points). A warp that only
 * moves everything by one vector is a plain shift of the picture.
 */
export function commonShift(sources: readonly Point[], destinations: readonly Point[]): Point | null {
  if (sources.length === 0) return null;
  const dx = destinations[0].x - sources[0].x;
  const dy = destinations[0].y - sources[0].y;
  for (let i = 1; i < sources.length; i++) {
    if (Math.abs(destinations[i].x - sources[i].x - dx) > shiftTolerance) return null;
    if (Math.abs(destinations[i].y - sources[i].y - dy) > shiftTolerance) return null;
  }
  return { x: dx, y: dy };
}

/**
 * The whole picture moved by the shift rounded to whole pixels, halves down
 * (a half-pixel nudge leaves it in place), onto an output of the given size
 * (the source's by default): exact, without sampling or jitter, and pixels
 * beyond any mesh or quadrilateral move too. What leaves the output is
 * dropped; a warp never wraps.
 */
export function shiftWholePicture(
  pixels: Uint8Array,
  width: number,
  height: number,
  shift: Point,
  outWidth = width,
  outHeight = height,
): Uint8Array {
  return blitPixels(pixels, width, height, outWidth, outHeight, roundHalfDown(shift.x), roundHalfDown(shift.y));
}
