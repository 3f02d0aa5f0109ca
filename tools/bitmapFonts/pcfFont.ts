import { readInkRows, type SourceFont, type SourceGlyph } from './sourceGlyph';

// The X11 Portable Compiled Format: a table of contents followed by tables
// that each start with their own format word (always little-endian) and then
// use the byte order that word names.
const tableType = {
  accelerators: 1 << 1,
  metrics: 1 << 2,
  bitmaps: 1 << 3,
  encodings: 1 << 5,
  bdfAccelerators: 1 << 8,
} as const;

const formatFlag = {
  glyphPad: 0x3,
  bigEndianBytes: 1 << 2,
  mostSignificantBitFirst: 1 << 3,
  scanUnit: 0x3 << 4,
  compressedMetrics: 0x100,
} as const;

const noGlyph = 0xffff;

interface TableEntry {
  format: number;
  size: number;
  offset: number;
}

interface GlyphMetrics {
  left: number;
  right: number;
  advance: number;
  ascent: number;
  descent: number;
}

/** Reads one table: its format word, then values in the table's own byte order. */
class TableReader {
  private readonly view: DataView;
  private position: number;
  readonly format: number;
  private readonly littleEndian: boolean;

  constructor(
    private readonly bytes: Uint8Array,
    entry: TableEntry,
  ) {
    // A table's recorded size may include padding past the end of the file, so only its start is checked.
    if (entry.offset + 4 > bytes.length) throw new Error('PCF table starts past the end of the file');
    this.view = new DataView(bytes.buffer, bytes.byteOffset, bytes.byteLength);
    this.format = this.view.getInt32(entry.offset, true);
    this.littleEndian = (this.format & formatFlag.bigEndianBytes) === 0;
    this.position = entry.offset + 4;
  }

  get offset(): number {
    return this.position;
  }

  skip(count: number): void {
    this.position += count;
  }

  uint8(): number {
    return this.view.getUint8(this.position++);
  }

  int16(): number {
    const value = this.view.getInt16(this.position, this.littleEndian);
    this.position += 2;
    return value;
  }

  uint16(): number {
    const value = this.view.getUint16(this.position, this.littleEndian);
    this.position += 2;
    return value;
  }

  int32(): number {
    const value = this.view.getInt32(this.position, this.littleEndian);
    this.position += 4;
    return value;
  }

  /** The table's raw bytes from the current position. */
  slice(length: number): Uint8Array {
    if (this.position + length > this.bytes.length) throw new Error('PCF bitmap data runs past the end of the file');
    return this.bytes.subarray(this.position, this.position + length);
  }
}

function readTableOfContents(bytes: Uint8Array): Map<number, TableEntry> {
  const view = new DataView(bytes.buffer, bytes.byteOffset, bytes.byteLength);
  if (bytes.length < 8 || view.getUint32(0, true) !== 0x70636601) throw new Error('not a PCF font (bad magic)');
  const count = view.getInt32(4, true);
  const tables = new Map<number, TableEntry>();
  for (let i = 0; i < count; i++) {
    const at = 8 + i * 16;
    tables.set(view.getInt32(at, true), {
      format: view.getInt32(at + 4, true),
      size: view.getInt32(at + 8, true),
      offset: view.getInt32(at + 12, true),
    });
  }
  return tables;
}

function requireTable(tables: Map<number, TableEntry>, type: number, name: string): TableEntry {
  const entry = tables.get(type);
  if (!entry) throw new Error(`PCF font has no ${name} table`);
  return entry;
}

function readMetrics(bytes: Uint8Array, entry: TableEntry): GlyphMetrics[] {
  const reader = new TableReader(bytes, entry);
  const metrics: GlyphMetrics[] = [];
  if (reader.format & formatFlag.compressedMetrics) {
    const count = reader.int16();
    for (let i = 0; i < count; i++) {
      const [left, right, advance, ascent, descent] = Array.from({ length: 5 }, () => reader.uint8() - 0x80);
      metrics.push({ left, right, advance, ascent, descent });
    }
  } else {
    const count = reader.int32();
    for (let i = 0; i < count; i++) {
      const [left, right, advance, ascent, descent] = Array.from({ length: 5 }, () => reader.int16());
      reader.skip(2); // attributes
      metrics.push({ left, right, advance, ascent, descent });
    }
  }
  return metrics;
}

/** Brings one glyph's bitmap bytes to most-significant-bit-first, big-endian scan units. */
function normaliseBitmapOrder(data: Uint8Array, format: number): Uint8Array {
  const out = Uint8Array.from(data);
  if ((format & formatFlag.mostSignificantBitFirst) === 0) {
    for (let i = 0; i < out.length; i++) {
      let reversed = 0;
      for (let bit = 0; bit < 8; bit++) if (out[i] & (1 << bit)) reversed |= 0x80 >> bit;
      out[i] = reversed;
    }
  }
  const bitsMostFirst = (format & formatFlag.mostSignificantBitFirst) !== 0;
  const bytesMostFirst = (format & formatFlag.bigEndianBytes) !== 0;
  const unit = 1 << ((format & formatFlag.scanUnit) >> 4);
  if (bitsMostFirst !== bytesMostFirst && unit > 1) {
    for (let i = 0; i + unit <= out.length; i += unit) out.subarray(i, i + unit).reverse();
  }
  return out;
}

function readGlyphInk(bytes: Uint8Array, entry: TableEntry, metrics: GlyphMetrics[]): boolean[][][] {
  const reader = new TableReader(bytes, entry);
  const count = reader.int32();
  if (count !== metrics.length) throw new Error(`PCF font has ${count} bitmaps but ${metrics.length} metrics`);
  const offsets = Array.from({ length: count }, () => reader.int32());
  const sizes = Array.from({ length: 4 }, () => reader.int32());
  const pad = reader.format & formatFlag.glyphPad;
  const data = normaliseBitmapOrder(reader.slice(sizes[pad]), reader.format);
  const padBytes = 1 << pad;
  return metrics.map((glyph, index) => {
    const width = glyph.right - glyph.left;
    const height = glyph.ascent + glyph.descent;
    const rowBytes = Math.ceil(Math.ceil(width / 8) / padBytes) * padBytes;
    return readInkRows(data, offsets[index], width, height, rowBytes);
  });
}

/** The glyph index of every encoded code point. */
function readEncodings(bytes: Uint8Array, entry: TableEntry): Map<number, number> {
  const reader = new TableReader(bytes, entry);
  const firstLow = reader.int16();
  const lastLow = reader.int16();
  const firstHigh = reader.int16();
  const lastHigh = reader.int16();
  reader.skip(2); // default character
  const glyphByCode = new Map<number, number>();
  for (let high = firstHigh; high <= lastHigh; high++) {
    for (let low = firstLow; low <= lastLow; low++) {
      const index = reader.uint16();
      if (index !== noGlyph) glyphByCode.set(high * 256 + low, index);
    }
  }
  return glyphByCode;
}

function readFontAscent(bytes: Uint8Array, tables: Map<number, TableEntry>): { ascent: number; descent: number } {
  const entry = tables.get(tableType.bdfAccelerators) ?? requireTable(tables, tableType.accelerators, 'accelerators');
  const reader = new TableReader(bytes, entry);
  reader.skip(8); // the eight one-byte flags
  return { ascent: reader.int32(), descent: reader.int32() };
}

/** Reads an uncompressed PCF font: every encoded glyph in code order with the font's ascent and descent. */
export function readPcfFont(bytes: Uint8Array): SourceFont {
  const tables = readTableOfContents(bytes);
  const metrics = readMetrics(bytes, requireTable(tables, tableType.metrics, 'metrics'));
  const ink = readGlyphInk(bytes, requireTable(tables, tableType.bitmaps, 'bitmaps'), metrics);
  const encodings = readEncodings(bytes, requireTable(tables, tableType.encodings, 'encodings'));
  const glyphs: SourceGlyph[] = [];
  for (const [codePoint, index] of [...encodings].sort((a, b) => a[0] - b[0])) {
    const glyph = metrics[index];
    if (!glyph) throw new Error(`PCF encoding U+${codePoint.toString(16)} names missing glyph ${index}`);
    glyphs.push({ codePoint, advance: glyph.advance, left: glyph.left, top: glyph.ascent, ink: ink[index] });
  }
  return { ...readFontAscent(bytes, tables), glyphs };
}
