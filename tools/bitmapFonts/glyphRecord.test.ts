import { describe, expect, it } from 'vitest';
import { cellRows, glyphRecord } from './glyphRecord';
import type { SourceGlyph } from './sourceGlyph';

const ink = (...rows: string[]) => rows.map((row) => [...row].map((ch) => ch === '#'));
const glyph = (left: number, top: number, rows: boolean[][]): SourceGlyph => ({
  codePoint: 0x41,
  advance: 4,
  left,
  top,
  ink: rows,
});

describe('cellRows', () => {
  const cell = { ascent: 5, height: 6 };

  it('places the ink box by its left bearing and its rows above the baseline', () => {
    expect(cellRows(glyph(0, 5, ink('.#.', '#.#')), cell)).toEqual([0x40, 0xa0, 0, 0, 0, 0]);
    expect(cellRows(glyph(2, 2, ink('##', '.#', '#.')), cell)).toEqual([0, 0, 0, 0x30, 0x10, 0x20]);
    expect(cellRows(glyph(7, 0, ink('#')), cell)).toEqual([0, 0, 0, 0, 0, 0x01]);
  });

  it('accepts blank parts of an ink box that reach past the cell', () => {
    expect(cellRows(glyph(-1, 7, ink('...', '...', '.#.')), cell)).toEqual([0x80, 0, 0, 0, 0, 0]);
  });

  it.each([
    ['left of the cell', glyph(-1, 5, ink('#'))],
    ['right of the eighth column', glyph(6, 5, ink('..#'))],
    ['above the cell', glyph(0, 6, ink('#'))],
    ['below the cell', glyph(0, -1, ink('#'))],
  ])('refuses ink %s', (_, outside) => {
    expect(() => cellRows(outside, cell)).toThrow(/U\+0041 has ink at .* outside the 8×6 cell/);
  });
});

describe('glyphRecord', () => {
  it('writes the character, the advance as a digit and the rows as lowercase hex', () => {
    expect(glyphRecord(0x41, 4, [0x40, 0xa0, 0xe0, 0xa0, 0xa0, 0])).toBe('A440a0e0a0a000');
    expect(glyphRecord(0x65e5, 8, [0x7e, 0x42, 0, 0xff])).toBe('日87e4200ff');
  });

  it.each([-1, 10, 4.5])('refuses advance %d', (advance) => {
    expect(() => glyphRecord(0x41, advance, [0])).toThrow(/U\+0041 has advance/);
  });
});
