import { describe, expect, it } from 'vitest';
import { fontRecords } from './convertBitmapFonts';
import { readPcfFont } from './pcfFont';

interface FixtureGlyph {
  code: number;
  left: number;
  advance: number;
  ascent: number;
  rows: string[];
}

// U+0000 (the X11 fonts' default glyph), an "A" resting on the baseline and a
// "g" shifted right by one with a row below the baseline, in a cell of three
// rows above the baseline and one below.
const fixtureGlyphs: FixtureGlyph[] = [
  { code: 0x00, left: 0, advance: 4, ascent: 1, rows: ['###'] },
  { code: 0x41, left: 0, advance: 4, ascent: 3, rows: ['.#.', '###', '#.#'] },
  { code: 0x67, left: 1, advance: 4, ascent: 2, rows: ['##', '.#', '#.'] },
];

interface Layout {
  pad: number;
  bigEndianBytes: boolean;
  mostSignificantBitFirst: boolean;
  scanUnit: number;
  compressedMetrics: boolean;
}

/** How the X11 fonts are stored: bytes and bits most significant first, rows padded to 4 bytes. */
const commonLayout: Layout = {
  pad: 2,
  bigEndianBytes: true,
  mostSignificantBitFirst: true,
  scanUnit: 1,
  compressedMetrics: true,
};

/** Writes a PCF file holding the fixture glyphs with the given table layout. */
function buildPcf(layout: Layout): Uint8Array {
  const format =
    layout.pad |
    (layout.bigEndianBytes ? 1 << 2 : 0) |
    (layout.mostSignificantBitFirst ? 1 << 3 : 0) |
    (Math.log2(layout.scanUnit) << 4);
  const little = !layout.bigEndianBytes;
  type Fill = (out: number[], int16: (v: number) => void, int32: (v: number) => void) => void;
  const table = (tableFormat: number, fill: Fill) => {
    const out: number[] = [];
    const put = (value: number, size: 2 | 4, littleEndian: boolean) => {
      const view = new DataView(new ArrayBuffer(size));
      if (size === 2) view.setInt16(0, value, littleEndian);
      else view.setInt32(0, value, littleEndian);
      out.push(...new Uint8Array(view.buffer));
    };
    put(tableFormat, 4, true); // the format word itself is always little-endian
    fill(
      out,
      (v) => put(v, 2, little),
      (v) => put(v, 4, little),
    );
    return { format: tableFormat, bytes: out };
  };

  const metrics = table(format | (layout.compressedMetrics ? 0x100 : 0), (out, int16, int32) => {
    if (layout.compressedMetrics) int16(fixtureGlyphs.length);
    else int32(fixtureGlyphs.length);
    for (const g of fixtureGlyphs) {
      const values = [g.left, g.left + g.rows[0].length, g.advance, g.ascent, g.rows.length - g.ascent];
      if (layout.compressedMetrics) out.push(...values.map((v) => v + 0x80));
      else [...values, 0].forEach(int16);
    }
  });

  const padBytes = 1 << layout.pad;
  const data: number[] = [];
  const offsets: number[] = [];
  for (const g of fixtureGlyphs) {
    offsets.push(data.length);
    for (const row of g.rows) {
      const bytes = new Array<number>(padBytes).fill(0);
      [...row].forEach((ch, column) => {
        if (ch === '#') bytes[column >> 3] |= layout.mostSignificantBitFirst ? 0x80 >> column : 1 << column;
      });
      if (layout.mostSignificantBitFirst !== layout.bigEndianBytes) {
        for (let i = 0; i < padBytes; i += layout.scanUnit) {
          bytes.splice(i, layout.scanUnit, ...bytes.slice(i, i + layout.scanUnit).reverse());
        }
      }
      data.push(...bytes);
    }
  }
  const bitmaps = table(format, (out, _int16, int32) => {
    int32(fixtureGlyphs.length);
    offsets.forEach(int32);
    for (let pad = 0; pad < 4; pad++) int32(pad === layout.pad ? data.length : 0);
    out.push(...data);
  });

  const encodings = table(format, (_out, int16) => {
    [0x00, 0x7f, 0, 0, 0].forEach(int16);
    for (let code = 0; code <= 0x7f; code++) {
      const index = fixtureGlyphs.findIndex((g) => g.code === code);
      int16(index < 0 ? -1 : index);
    }
  });

  const accelerators = table(format, (out, _int16, int32) => {
    out.push(0, 0, 0, 0, 0, 0, 0, 0);
    int32(3);
    int32(1);
  });

  const tables = [
    { type: 1 << 1, ...accelerators },
    { type: 1 << 2, ...metrics },
    { type: 1 << 3, ...bitmaps },
    { type: 1 << 5, ...encodings },
  ];
  const header = new DataView(new ArrayBuffer(8 + tables.length * 16));
  header.setUint32(0, 0x70636601, true);
  header.setInt32(4, tables.length, true);
  let offset = header.byteLength;
  tables.forEach(({ type, format: tableFormat, bytes }, i) => {
    header.setInt32(8 + i * 16, type, true);
    header.setInt32(12 + i * 16, tableFormat, true);
    header.setInt32(16 + i * 16, bytes.length, true);
    header.setInt32(20 + i * 16, offset, true);
    offset += bytes.length;
  });
  return Uint8Array.from([...new Uint8Array(header.buffer), ...tables.flatMap(({ bytes }) => bytes)]);
}

describe('readPcfFont', () => {
  it.each<Layout>([
    commonLayout,
    { pad: 2, bigEndianBytes: false, mostSignificantBitFirst: false, scanUnit: 1, compressedMetrics: false },
    { pad: 2, bigEndianBytes: false, mostSignificantBitFirst: true, scanUnit: 4, compressedMetrics: true },
    { pad: 0, bigEndianBytes: true, mostSignificantBitFirst: false, scanUnit: 1, compressedMetrics: false },
  ])('reads the glyphs of %o', (layout) => {
    const font = readPcfFont(buildPcf(layout));
    expect(font.ascent).toBe(3);
    expect(font.descent).toBe(1);
    expect(font.glyphs.map((g) => g.codePoint)).toEqual([0x00, 0x41, 0x67]);
    expect(fontRecords(font, 4)).toEqual(['A440e0a000', 'g400602040']);
  });

  it('refuses a file that is not a PCF font', () => {
    expect(() => readPcfFont(new Uint8Array(16))).toThrow('not a PCF font');
  });
});

describe('fontRecords', () => {
  it('refuses a font whose height is not the cell height', () => {
    const font = readPcfFont(buildPcf(commonLayout));
    expect(() => fontRecords(font, 6)).toThrow('font is 4 rows high, the cell 6');
  });
});
