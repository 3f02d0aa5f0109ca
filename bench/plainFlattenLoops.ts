/**
 * The flatten written the plain way in TypeScript, for the flattening
 * benchmark to measure the editor against: the visible layers bottom to top,
 * one pass per layer, source-over in integers with halves rounded up, from a
 * table of four bytes per slot (red, green, blue and the alpha to paint with).
 */

import { toByte, unpackRgba } from '../ui/core/document/color';

/** One layer as the plain loops take it: its pixels and its slot colours for the view and for the export. */
export interface PlainLayer {
  pixels: Uint8Array;
  view: Uint8Array;
  exported: Uint8Array;
}

/** Four bytes per slot: the colour, and its alpha at the opacity (rounded as the editor rounds it). */
export function slotTable(colors: readonly number[], opacity: number): Uint8Array {
  const table = new Uint8Array(256 * 4);
  colors.forEach((color, slot) => {
    if (slot === 0) return;
    const { r, g, b, a } = unpackRgba(color);
    table.set([r, g, b, opacity === 1 ? a : toByte(a * opacity)], slot * 4);
  });
  return table;
}

export function plainBlend(out: Uint8Array, layers: readonly PlainLayer[], applyOpacity: boolean): void {
  out.fill(0);
  for (const layer of layers) {
    const colours = applyOpacity ? layer.view : layer.exported;
    const pixels = layer.pixels;
    for (let i = 0; i < pixels.length; i++) {
      const slot = pixels[i];
      if (slot === 0) continue;
      const source = slot * 4;
      const alpha = colours[source + 3];
      if (alpha === 0) continue;
      const target = i * 4;
      if (alpha === 255) {
        out[target] = colours[source];
        out[target + 1] = colours[source + 1];
        out[target + 2] = colours[source + 2];
        out[target + 3] = 255;
        continue;
      }
      const below = out[target + 3] * (255 - alpha);
      const outAlpha = Math.floor((510 * alpha + 2 * below + 255) / 510);
      const divisor = 510 * outAlpha;
      for (let channel = 0; channel < 3; channel++) {
        const mixed = 2 * (255 * colours[source + channel] * alpha + out[target + channel] * below);
        out[target + channel] = Math.floor((mixed + 255 * outAlpha) / divisor);
      }
      out[target + 3] = outAlpha;
    }
  }
}

export function plainIndices(out: Uint8Array, layers: readonly PlainLayer[]): void {
  out.fill(0);
  for (const { pixels } of layers) {
    for (let i = 0; i < pixels.length; i++) if (pixels[i] !== 0) out[i] = pixels[i];
  }
}
