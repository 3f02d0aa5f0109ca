import type { Color } from '../core/document/color';

/** The packed colour of the RGBA pixel at a byte offset, or 0 for a fully transparent pixel. */
export function rgbaPixelColor(rgba: Uint8Array, at: number): Color {
  const alpha = rgba[at + 3];
  if (alpha === 0) return 0;
  return ((rgba[at] << 24) | (rgba[at + 1] << 16) | (rgba[at + 2] << 8) | alpha) >>> 0;
}
