import type { Color } from '../core/document/color';
import { rgbaPixelColor } from './rgbaPixelColor';

/** What a picture's colours are and how often each occurs; transparent pixels are left out. */
export interface ColorStatistics {
  /** Distinct colours in first-seen order. */
  colors: Color[];
  /** Colour → how many pixels hold it. */
  counts: Map<Color, number>;
  /** Pixels with alpha above 0. */
  opaquePixels: number;
}

/** The statistics of the buffers, or null as soon as they hold more than maxColors distinct colours. */
function tally(buffers: readonly Uint8Array[], maxColors: number): ColorStatistics | null {
  const counts = new Map<Color, number>();
  let opaquePixels = 0;
  for (const rgba of buffers) {
    for (let at = 0; at + 3 < rgba.length; at += 4) {
      const color = rgbaPixelColor(rgba, at);
      if (color === 0) continue;
      opaquePixels++;
      const count = counts.get(color);
      if (count !== undefined) counts.set(color, count + 1);
      else if (counts.size === maxColors) return null;
      else counts.set(color, 1);
    }
  }
  // A Map keeps insertion order, which is the first-seen order.
  return { colors: [...counts.keys()], counts, opaquePixels };
}

/** The colours of the buffers taken together (buffers in order, pixels in reading order), in one pass. */
export function tallyColors(buffers: readonly Uint8Array[]): ColorStatistics {
  return tally(buffers, Number.POSITIVE_INFINITY)!;
}

/** The colour statistics of one RGBA picture. */
export function countColors(rgba: Uint8Array): ColorStatistics {
  return tallyColors([rgba]);
}

/**
 * The colour statistics of a picture with at most maxColors distinct colours, or null for one with
 * more: counting stops there, so that a picture of noise costs no more than that many entries.
 */
export function countColorsUpTo(rgba: Uint8Array, maxColors: number): ColorStatistics | null {
  return tally([rgba], maxColors);
}
