/**
 * One glyph as a font file stores it, before it is placed in the editor's
 * fixed cell: the ink box's rows top first, each row one flag per column.
 */
export interface SourceGlyph {
  codePoint: number;
  /** Horizontal advance in pixels. */
  advance: number;
  /** Column of the ink box's left edge, counted from the glyph origin. */
  left: number;
  /** Rows of the ink box above the baseline (negative when it starts below). */
  top: number;
  ink: boolean[][];
}

/** The vertical metrics a font's glyphs are placed against. */
export interface SourceFont {
  ascent: number;
  descent: number;
  glyphs: SourceGlyph[];
}

/** Reads `height` rows of `width` bits from `bytes`, each row starting at a multiple of `rowBytes`. */
export function readInkRows(
  bytes: Uint8Array,
  start: number,
  width: number,
  height: number,
  rowBytes: number,
): boolean[][] {
  const ink: boolean[][] = [];
  for (let row = 0; row < height; row++) {
    const rowStart = start + row * rowBytes;
    ink.push(Array.from({ length: width }, (_, column) => readBit(bytes, rowStart * 8 + column)));
  }
  return ink;
}

/** Reads `height` rows of `width` bits packed back to back with no row padding. */
export function readPackedInkRows(bytes: Uint8Array, start: number, width: number, height: number): boolean[][] {
  const ink: boolean[][] = [];
  for (let row = 0; row < height; row++) {
    const rowBit = start * 8 + row * width;
    ink.push(Array.from({ length: width }, (_, column) => readBit(bytes, rowBit + column)));
  }
  return ink;
}

/** The bit at `bitIndex`, counting from the most significant bit of the first byte. */
function readBit(bytes: Uint8Array, bitIndex: number): boolean {
  const byte = bytes[bitIndex >> 3];
  if (byte === undefined) throw new Error(`glyph bitmap runs past the end of the data at bit ${bitIndex}`);
  return (byte & (0x80 >> (bitIndex & 7))) !== 0;
}
