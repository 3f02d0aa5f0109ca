import type { SourceGlyph } from './sourceGlyph';

/** The editor's glyph cell: every glyph is `height` rows of at most 8 columns, the baseline `ascent` rows down. */
export interface GlyphCell {
  ascent: number;
  height: number;
}

/**
 * The glyph's ink placed in the cell: one byte per row, top row first, bit 7
 * the leftmost column. Ink that falls outside the cell is refused rather than
 * cut off, so that a changed source font cannot lose pixels unnoticed.
 */
export function cellRows(glyph: SourceGlyph, cell: GlyphCell): number[] {
  const rows = new Array<number>(cell.height).fill(0);
  const firstRow = cell.ascent - glyph.top;
  glyph.ink.forEach((inkRow, r) => {
    inkRow.forEach((set, c) => {
      if (!set) return;
      const row = firstRow + r;
      const column = glyph.left + c;
      if (row < 0 || row >= cell.height || column < 0 || column > 7) {
        const where = `(${column}, ${row})`;
        throw new Error(`U+${hex4(glyph.codePoint)} has ink at ${where}, outside the 8×${cell.height} cell`);
      }
      rows[row] |= 0x80 >> column;
    });
  });
  return rows;
}

/**
 * One glyph record: the character, one character whose code minus 48 is the
 * advance, then the rows as two lowercase hex digits each.
 */
export function glyphRecord(codePoint: number, advance: number, rows: number[]): string {
  if (!Number.isInteger(advance) || advance < 0 || advance > 9) {
    throw new Error(`U+${hex4(codePoint)} has advance ${advance}; records hold 0 to 9`);
  }
  const hexRows = rows.map((row) => row.toString(16).padStart(2, '0')).join('');
  return String.fromCodePoint(codePoint) + String.fromCharCode(48 + advance) + hexRows;
}

function hex4(codePoint: number): string {
  return codePoint.toString(16).toUpperCase().padStart(4, '0');
}
