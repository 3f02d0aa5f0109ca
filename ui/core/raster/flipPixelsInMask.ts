import { maskBounds } from '../document/pixelBounds';
import type { Rect } from '../document/rect';

/**
 * The non-zero pixels (only those under the mask, when one is given) mirrored
 * inside the box they are flipped in: the whole canvas, or the bounding box
 * of the mask. Axis "x" mirrors left to right, "y" top to bottom. Every
 * flipped pixel is lifted before any is put down; unflipped pixels stay and
 * are overwritten where a mirrored pixel lands on them. An empty mask changes
 * nothing.
 */
export function flipPixelsInMask(
  pixels: Uint8Array,
  width: number,
  height: number,
  axis: 'x' | 'y',
  mask?: Uint8Array | null,
): Uint8Array {
  const out = pixels.slice();
  const box: Rect = mask ? maskBounds(mask, width, height) : { x: 0, y: 0, w: width, h: height };
  if (box.w === 0 || box.h === 0) return out;
  const right = box.x + box.w - 1;
  const bottom = box.y + box.h - 1;
  const sources: number[] = [];
  const targets: number[] = [];
  for (let y = box.y; y <= bottom; y++) {
    for (let x = box.x; x <= right; x++) {
      const at = y * width + x;
      if (pixels[at] === 0 || (mask && mask[at] === 0)) continue;
      out[at] = 0;
      sources.push(at);
      targets.push(axis === 'x' ? y * width + (box.x + right - x) : (box.y + bottom - y) * width + x);
    }
  }
  for (let k = 0; k < sources.length; k++) out[targets[k]] = pixels[sources[k]];
  return out;
}
