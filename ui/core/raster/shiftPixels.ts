import type { TileMode } from '../document/document';
import { wrapsX, wrapsY } from './tileMode';
import { wrappedPixelIndex } from './tileWrap';

/**
 * The non-zero pixels (only those under the mask, when one is given) moved by
 * whole pixels (dx, dy). Every moving pixel is lifted before any is put down,
 * so overlapping moves are exact; a moved pixel overwrites whatever lies at
 * its target, unmoved pixels included. On an axis the tile mode wraps pixels
 * roll round; on the others a pixel moved off the canvas is dropped.
 */
export function shiftPixels(
  pixels: Uint8Array,
  width: number,
  height: number,
  dx: number,
  dy: number,
  mask?: Uint8Array | null,
  tile?: TileMode | null,
): Uint8Array {
  const out = pixels.slice();
  if (dx === 0 && dy === 0) return out;
  // A whole number of turns round a wrapping axis moves nothing; dropping
  // them first keeps the targets exact for shifts beyond exact integers.
  const stepX = wrapsX(tile) ? dx % width : dx;
  const stepY = wrapsY(tile) ? dy % height : dy;
  // Targets in walk order; −1 marks a pixel that was lifted and dropped.
  const sources: number[] = [];
  const targets: number[] = [];
  for (let y = 0; y < height; y++) {
    for (let x = 0; x < width; x++) {
      const at = y * width + x;
      if (pixels[at] === 0 || (mask && mask[at] === 0)) continue;
      out[at] = 0;
      sources.push(at);
      targets.push(wrappedPixelIndex(x + stepX, y + stepY, width, height, tile));
    }
  }
  for (let k = 0; k < sources.length; k++) {
    if (targets[k] >= 0) out[targets[k]] = pixels[sources[k]];
  }
  return out;
}
