import { scale2x } from '../document/scale2x';

/** Three Scale2x passes: the picture at eight times its size with edges and thin lines kept crisp. */
export function upscale8x(pixels: Uint8Array, width: number, height: number): Uint8Array {
  const twice = scale2x(pixels, width, height);
  const fourTimes = scale2x(twice, width * 2, height * 2);
  return scale2x(fourTimes, width * 4, height * 4);
}

/**
 * A pixel of the 8× picture depends on source pixels at most this far away:
 * each Scale2x pass looks one pixel around its input, and three passes reach
 * less than two source pixels in all.
 */
const windowMargin = 2;

/**
 * The part of `upscale8x` that covers the source window (x, y, w, h), which
 * must lie on the canvas, without upscaling the rest: the window is upscaled
 * with a margin of source pixels around it, so its pixels come out exactly
 * as in the whole picture.
 */
export function upscale8xWindow(
  pixels: Uint8Array,
  width: number,
  height: number,
  x: number,
  y: number,
  w: number,
  h: number,
): Uint8Array {
  const left = Math.max(0, x - windowMargin);
  const top = Math.max(0, y - windowMargin);
  const right = Math.min(width, x + w + windowMargin);
  const bottom = Math.min(height, y + h + windowMargin);
  const cropWidth = right - left;
  const crop = new Uint8Array(cropWidth * (bottom - top));
  for (let row = top; row < bottom; row++) {
    crop.set(pixels.subarray(row * width + left, row * width + right), (row - top) * cropWidth);
  }
  const upscaled = upscale8x(crop, cropWidth, bottom - top);
  const upscaledWidth = cropWidth * 8;
  const out = new Uint8Array(w * 8 * h * 8);
  const offsetX = (x - left) * 8;
  const offsetY = (y - top) * 8;
  for (let row = 0; row < h * 8; row++) {
    const from = (offsetY + row) * upscaledWidth + offsetX;
    out.set(upscaled.subarray(from, from + w * 8), row * w * 8);
  }
  return out;
}
