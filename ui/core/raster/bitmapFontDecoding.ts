import type { BitmapFontId, BitmapFontRecord } from './bitmapFonts';

export interface BitmapGlyph {
  /** Advance in pixels. */
  w: number;
  /** `cellH` bytes, top row first; bit 7 − i is column i. */
  rows: Uint8Array;
}

export interface DecodedBitmapFont {
  id: BitmapFontId;
  name: string;
  cellH: number;
  baseline: number;
  lineHeight: number;
  /** Glyph by its character (one code point). */
  glyphs: Map<string, BitmapGlyph>;
}

const hexRow = /^[0-9a-f]{2}$/;

/**
 * Decodes a font's glyph records into bitmaps. A later record for the same
 * character replaces an earlier one. Records are built in, so a malformed
 * one is a fault of the build and throws.
 */
export function decodeBitmapFont(font: BitmapFontRecord): DecodedBitmapFont {
  const { glyphData: data, cellH } = font;
  const glyphs = new Map<string, BitmapGlyph>();
  let at = 0;
  while (at < data.length) {
    const character = String.fromCodePoint(data.codePointAt(at)!);
    const recordStart = at;
    at += character.length;
    if (at + 1 + 2 * cellH > data.length) {
      throw new Error(`glyph data of font ${font.id} ends inside the record at ${recordStart}`);
    }
    const w = data.charCodeAt(at) - 48;
    at += 1;
    const rows = new Uint8Array(cellH);
    for (let r = 0; r < cellH; r++, at += 2) {
      const digits = data.slice(at, at + 2);
      if (!hexRow.test(digits)) throw new Error(`glyph data of font ${font.id} has row "${digits}" at ${at}`);
      rows[r] = parseInt(digits, 16);
    }
    glyphs.set(character, { w, rows });
  }
  const { id, name, baseline, lineHeight } = font;
  return { id, name, cellH, baseline, lineHeight, glyphs };
}
