import type { Color } from '../core/document/color';

/** Straight RGBA of index pixels in the palette's colours; slot 0 and slots past the palette are transparent. */
export function indexPixelsRgba(pixels: Uint8Array, colors: readonly Color[]): Uint8Array {
  const rgba = new Uint8Array(pixels.length * 4);
  for (let i = 0; i < pixels.length; i++) {
    const slot = pixels[i];
    if (slot === 0) continue;
    const color = colors[slot] ?? 0;
    const at = i * 4;
    rgba[at] = color >>> 24;
    rgba[at + 1] = (color >>> 16) & 255;
    rgba[at + 2] = (color >>> 8) & 255;
    rgba[at + 3] = color & 255;
  }
  return rgba;
}
