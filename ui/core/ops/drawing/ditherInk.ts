import { isColorText, parseHexColor } from '../../document/color';
import { ditherPatternIds, ditherPatterns, ditherTileHit, isDitherPatternId, type DitherTile } from '../../raster/ditherPatterns';
import { isRecord } from '../../raster/uncheckedFields';
import { plainValueText } from '../../document/plainValueText';
import type { PaletteDraft } from './paletteDraft';
import { resolveOpColor, type PalettePolicy } from './resolveOpColor';

/** The slot an ink gives a canvas position, or skip to leave the pixel as it is. */
export const skipPixel = -1;
export type Ink = (x: number, y: number) => number;

/** The dither tile an op's {bg, pattern?} asks for (d12 by default), or the message that refuses it. */
export function validateDitherParam(dither: unknown): DitherTile | string | null {
  if (dither === undefined) return null;
  if (!isRecord(dither)) return `dither must be {bg, pattern?}, got: ${plainValueText(dither)}`;
  const pattern = Object.hasOwn(dither, 'pattern') ? dither.pattern : 'd12';
  const tile = isDitherPatternId(pattern) ? ditherPatterns.get(pattern) : undefined;
  if (!tile) return `unknown dither pattern: ${plainValueText(pattern)} (expected ${ditherPatternIds.join(' | ')})`;
  if (typeof dither.bg !== 'string') return 'dither.bg must be a color string (hex or transparent)';
  return tile;
}

/**
 * The two-colour ink of a validated dither, anchored to the canvas: where the
 * tile is set the foreground, elsewhere the background slot, or nothing at
 * all when the background is transparent. Resolving the background may fail
 * under the palette policy, or because the text is no colour.
 */
export function ditherInk(
  draft: PaletteDraft,
  dither: unknown,
  tile: DitherTile | null,
  foregroundSlot: number,
  policy: PalettePolicy,
): Ink | null | string {
  if (!tile) return null;
  const bg = (dither as { bg: string }).bg;
  const transparentBg = isColorText(bg) && (parseHexColor(bg) & 0xff) === 0;
  const bgSlot = transparentBg ? skipPixel : resolveOpColor(draft, bg, policy);
  if (typeof bgSlot === 'string') return bgSlot;
  return (x, y) => (ditherTileHit(tile, x, y) ? foregroundSlot : bgSlot);
}
