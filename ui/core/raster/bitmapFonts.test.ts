import { describe, expect, it } from 'vitest';
import { getBitmapFont } from './bitmapFontCache';
import { bitmapFontIds, bitmapFonts, listBitmapFonts } from './bitmapFonts';

const hexRows = (rows: Uint8Array) => [...rows].map((row) => row.toString(16).padStart(2, '0')).join(' ');

function glyph(fontId: string, character: string) {
  const found = getBitmapFont(fontId)?.glyphs.get(character);
  if (!found) throw new Error(`${fontId} has no glyph for ${character}`);
  return found;
}

describe('built-in bitmap fonts', () => {
  it('lists the fonts and their ids in table order', () => {
    expect(bitmapFontIds).toEqual(['k4x6', 'k5x7', 'misaki']);
    expect(listBitmapFonts()).toEqual([
      { id: 'k4x6', name: 'Fixed 4x6', cellH: 6 },
      { id: 'k5x7', name: 'Fixed 5x7', cellH: 7 },
      { id: 'misaki', name: '美咲ゴシック 8x8', cellH: 8 },
    ]);
  });

  it.each([
    ['k4x6', 918, new Map([[4, 918]])],
    ['k5x7', 1847, new Map([[5, 1847]])],
    ['misaki', 7171, new Map([[4, 168], [8, 7003]])],
  ])('%s decodes to %i glyphs with the advertised advances', (id, count, advances) => {
    const font = getBitmapFont(id)!;
    expect(font.glyphs.size).toBe(count);
    const seen = new Map<number, number>();
    for (const { w, rows } of font.glyphs.values()) {
      seen.set(w, (seen.get(w) ?? 0) + 1);
      expect(rows.length).toBe(font.cellH);
    }
    expect(seen).toEqual(advances);
  });

  it('keeps every glyph to a single code point of the Basic Multilingual Plane', () => {
    for (const { id } of bitmapFonts) {
      for (const character of getBitmapFont(id)!.glyphs.keys()) {
        expect(character.length, `${id} U+${character.codePointAt(0)!.toString(16)}`).toBe(1);
      }
    }
  });

  it.each([
    ['k4x6', 'A', 4, '40 a0 e0 a0 a0 00'],
    ['k5x7', 'A', 5, '60 90 90 f0 90 90 00'],
    ['misaki', '日', 8, '7e 42 42 7e 42 42 7e 00'],
    ['misaki', 'ｱ', 4, 'e0 20 60 40 40 80 00 00'],
    ['misaki', '\u3000', 8, '00 00 00 00 00 00 00 00'],
  ])('%s %s advances %i with rows %s', (id, character, advance, rows) => {
    expect(glyph(id, character).w).toBe(advance);
    expect(hexRows(glyph(id, character).rows)).toBe(rows);
  });

  it('has an empty space, no tab and no control glyphs in every font', () => {
    for (const id of bitmapFontIds) {
      const font = getBitmapFont(id)!;
      expect(font.glyphs.get(' ')?.rows.every((row) => row === 0)).toBe(true);
      for (const control of ['\t', '\n', '\r', '\0']) expect(font.glyphs.has(control)).toBe(false);
    }
  });

  it('covers the replacement character in the fixed fonts and kana and kanji in misaki', () => {
    expect(glyph('k4x6', '\ufffd').rows.some((row) => row !== 0)).toBe(true);
    expect(glyph('k5x7', '\ufffd').rows.some((row) => row !== 0)).toBe(true);
    for (const character of 'あア漢字鬱') expect(glyph('misaki', character).w).toBe(8);
  });
});
