import type { TileMode } from '../document/document';
import { wrappedPixelIndex } from './tileWrap';

/**
 * A target-size buffer with the non-zero pixels of a source of another size
 * put down at (dx, dy): wrapping on the axes the tile mode wraps, clipped on
 * the others. A later source pixel wins where two land on one target.
 */
export function blitPixels(
  pixels: Uint8Array,
  sourceWidth: number,
  sourceHeight: number,
  targetWidth: number,
  targetHeight: number,
  dx: number,
  dy: number,
  tile?: TileMode | null,
): Uint8Array {
  const out = new Uint8Array(targetWidth * targetHeight);
  for (let y = 0; y < sourceHeight; y++) {
    for (let x = 0; x < sourceWidth; x++) {
      const index = pixels[y * sourceWidth + x];
      if (index === 0) continue;
      const at = wrappedPixelIndex(x + dx, y + dy, targetWidth, targetHeight, tile);
      if (at >= 0) out[at] = index;
    }
  }
  return out;
}
