import { describe, expect, it } from 'vitest';
import { decodeBitmapFont } from './bitmapFontDecoding';
import type { BitmapFontRecord } from './bitmapFonts';

const fontRecord = (glyphData: string, cellH = 2): BitmapFontRecord => ({
  id: 'k4x6',
  name: 'test',
  cellH,
  baseline: 1,
  lineHeight: 3,
  glyphData,
});

describe('decodeBitmapFont', () => {
  it('reads each record as character, advance and rows, keeping the font fields', () => {
    const font = decodeBitmapFont(fontRecord('A48001x3ff0f'));
    expect(font).toMatchObject({ id: 'k4x6', name: 'test', cellH: 2, baseline: 1, lineHeight: 3 });
    expect([...font.glyphs.keys()]).toEqual(['A', 'x']);
    expect(font.glyphs.get('A')).toEqual({ w: 4, rows: Uint8Array.of(0x80, 0x01) });
    expect(font.glyphs.get('x')).toEqual({ w: 3, rows: Uint8Array.of(0xff, 0x0f) });
  });

  it('lets a later record replace an earlier one for the same character', () => {
    const font = decodeBitmapFont(fontRecord('A40000A8ffff'));
    expect(font.glyphs.get('A')).toEqual({ w: 8, rows: Uint8Array.of(255, 255) });
  });

  it('reads a character outside the Basic Multilingual Plane as one code point', () => {
    const font = decodeBitmapFont(fontRecord('😀8f00fB41234'));
    expect(font.glyphs.get('😀')).toEqual({ w: 8, rows: Uint8Array.of(0xf0, 0x0f) });
    expect(font.glyphs.get('B')?.w).toBe(4);
  });

  it('decodes empty data to a font without glyphs', () => {
    expect(decodeBitmapFont(fontRecord('')).glyphs.size).toBe(0);
  });

  it.each([
    ['a record cut short', 'A4800'],
    ['a row that is not two lowercase hex digits', 'A480FF'],
  ])('refuses %s', (_, data) => {
    expect(() => decodeBitmapFont(fontRecord(data))).toThrow(/glyph data of font k4x6/);
  });
});
