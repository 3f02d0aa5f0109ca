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
  const out = new Uint8Array(newWidth * newHeight);
  let any = false;
  const endX = Math.min(width, newWidth - offsetX);
  const endY = Math.min(height, newHeight - offsetY);
  for (let y = Math.max(0, -offsetY); y < endY; y++) {
    for (let x = Math.max(0, -offsetX); x < endX; x++) {
      if (!mask[y * width + x]) continue;
      out[(y + offsetY) * newWidth + x + offsetX] = 1;
      any = true;
    }
  }
  return any ? out : null;
}
