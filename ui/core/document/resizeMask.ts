import { resizePixels } from './resizePixels';
import type { SelectionMask } from './savedSelection';

/**
 * The mask carried onto a canvas of the new size, its content moved by the
 * offset; what falls off the new canvas is dropped. Null when nothing stays
 * selected.
 */
export function resizeMask(
  mask: Uint8Array,
  width: number,
  height: number,
  newWidth: number,
  newHeight: number,
  offsetX = 0,
  offsetY = 0,
): SelectionMask | null {
  const out = resizePixels(mask, width, height, newWidth, newHeight, offsetX, offsetY);
  let any = false;
  for (let i = 0; i < out.length; i++) {
    if (out[i] === 0) continue;
    out[i] = 1;
    any = true;
  }
  return any ? out : null;
}
