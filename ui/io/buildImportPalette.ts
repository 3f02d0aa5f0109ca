import type { Color } from '../core/document/color';
import type { ImportReportItem } from './importReport';
import { tallyColors } from './colorStatistics';
import { medianCut } from './medianCut';
import { rgbaPixelColor } from './rgbaPixelColor';

/** The most opaque colours a palette holds beside its transparent slot 0. */
const maxOpaqueColors = 255;

export type ImportPaletteResult =
  | {
      ok: true;
      /** Slot 0 transparent, then the colours. */
      palette: Color[];
      toIndex: Map<Color, number>;
      /** Each colour to the colour that stands for it; null when the colours were kept exactly. */
      remap: Map<Color, Color> | null;
      report: ImportReportItem[];
    }
  | { ok: false; error: 'tooManyColors'; colorCount: number };

/** The distinct colours of the buffers with alpha above 0, in first-seen order (buffers in order, pixels in reading order). */
export function collectUniqueColors(buffers: readonly Uint8Array[]): Color[] {
  const seen = new Set<Color>();
  for (const rgba of buffers) {
    for (let at = 0; at + 3 < rgba.length; at += 4) {
      const color = rgbaPixelColor(rgba, at);
      if (color !== 0) seen.add(color);
    }
  }
  return [...seen];
}

/**
 * A palette for RGBA pictures: their colours exactly when they fit (and no reduction was asked
 * for), else reduced by median cut to the asked count — but only when a reduction is allowed;
 * otherwise the refusal says how many colours there are, so the caller can ask and try again.
 */
export function buildImportPalette(buffers: readonly Uint8Array[], quantize?: { colors: number }): ImportPaletteResult {
  let colors = collectUniqueColors(buffers);
  let remap: Map<Color, Color> | null = null;
  const report: ImportReportItem[] = [];
  if (colors.length > maxOpaqueColors || (quantize && colors.length > quantize.colors)) {
    const target = quantize ? Math.min(quantize.colors, maxOpaqueColors) : 0;
    if (!quantize || !(target >= 1)) return { ok: false, error: 'tooManyColors', colorCount: colors.length };
    const reduced = medianCut(colors, tallyColors(buffers).counts, target);
    report.push({ kind: 'quantized', fromColors: colors.length, toColors: reduced.palette.length });
    remap = reduced.map;
    colors = reduced.palette;
  }
  const palette: Color[] = [0];
  const toIndex = new Map<Color, number>();
  for (const color of colors) {
    if (toIndex.has(color)) continue;
    toIndex.set(color, palette.length);
    palette.push(color);
  }
  return { ok: true, palette, toIndex, remap, report };
}

/** The palette slots of an RGBA picture: transparent pixels slot 0, others their (stand-in) colour's slot. */
export function indexImagePixels(
  rgba: Uint8Array,
  pixelCount: number,
  palette: Extract<ImportPaletteResult, { ok: true }>,
): Uint8Array {
  const indices = new Uint8Array(pixelCount);
  for (let i = 0; i < pixelCount; i++) {
    const color = rgbaPixelColor(rgba, i * 4);
    if (color === 0) continue;
    indices[i] = palette.toIndex.get(palette.remap?.get(color) ?? color) ?? 0;
  }
  return indices;
}
