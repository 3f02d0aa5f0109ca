import { k4x6GlyphData } from './fonts/k4x6GlyphData';
import { k5x7GlyphData } from './fonts/k5x7GlyphData';
import { misakiGlyphData } from './fonts/misakiGlyphData';

export type BitmapFontId = 'k4x6' | 'k5x7' | 'misaki';

/**
 * A built-in bitmap font as stored: its glyphs are one compact text of
 * records, each the character, one character whose code minus 48 is the
 * advance, then `cellH` rows of two hex digits (bit 7 the leftmost column).
 */
export interface BitmapFontRecord {
  id: BitmapFontId;
  name: string;
  /** Bitmap rows of every glyph. */
  cellH: number;
  /** Row index of the baseline; kept with the font, not used by the layout. */
  baseline: number;
  /** Default distance between lines. */
  lineHeight: number;
  glyphData: string;
}

/** What the font picker shows of a font. */
export interface BitmapFontListEntry {
  id: BitmapFontId;
  name: string;
  cellH: number;
}

/** The built-in fonts in the order the font picker shows them. */
export const bitmapFonts: readonly BitmapFontRecord[] = [
  { id: 'k4x6', name: 'Fixed 4x6', cellH: 6, baseline: 5, lineHeight: 6, glyphData: k4x6GlyphData },
  { id: 'k5x7', name: 'Fixed 5x7', cellH: 7, baseline: 6, lineHeight: 7, glyphData: k5x7GlyphData },
  { id: 'misaki', name: '美咲ゴシック 8x8', cellH: 8, baseline: 6, lineHeight: 8, glyphData: misakiGlyphData },
];

export const bitmapFontIds: readonly BitmapFontId[] = bitmapFonts.map((font) => font.id);

export function listBitmapFonts(): BitmapFontListEntry[] {
  return bitmapFonts.map(({ id, name, cellH }) => ({ id, name, cellH }));
}
