import { readInkRows, readPackedInkRows, type SourceFont, type SourceGlyph } from './sourceGlyph';

// The embedded bitmap strikes of an OpenType/TrueType font (the EBLC location
// table and the EBDT data table), read for one pixel size and mapped to code
// points through the font's Unicode character map.

interface BitmapMetrics {
  height: number;
  width: number;
  left: number;
  top: number;
  advance: number;
}

interface StrikeGlyph {
  metrics: BitmapMetrics;
  ink: boolean[][];
}

interface Strike {
  ascent: number;
  descent: number;
  glyphs: Map<number, StrikeGlyph>;
}

function tableOffsets(view: DataView): Map<string, number> {
  const count = view.getUint16(4);
  const tables = new Map<string, number>();
  for (let i = 0; i < count; i++) {
    const at = 12 + i * 16;
    const tag = String.fromCharCode(...[0, 1, 2, 3].map((k) => view.getUint8(at + k)));
    tables.set(tag, view.getUint32(at + 8));
  }
  return tables;
}

function requireTable(tables: Map<string, number>, tag: string): number {
  const offset = tables.get(tag);
  if (offset === undefined) throw new Error(`font has no ${tag} table`);
  return offset;
}

/** The glyph index of every code point in the font's Unicode (format 4) character map. */
function readUnicodeMap(view: DataView, cmap: number): Map<number, number> {
  const count = view.getUint16(cmap + 2);
  for (let i = 0; i < count; i++) {
    const record = cmap + 4 + i * 8;
    const platform = view.getUint16(record);
    const encoding = view.getUint16(record + 2);
    const subtable = cmap + view.getUint32(record + 4);
    const unicode = platform === 0 || (platform === 3 && encoding === 1);
    if (unicode && view.getUint16(subtable) === 4) return readSegmentMap(view, subtable);
  }
  throw new Error('font has no Unicode character map of format 4');
}

function readSegmentMap(view: DataView, at: number): Map<number, number> {
  const segments = view.getUint16(at + 6) / 2;
  const ends = at + 14;
  const starts = ends + segments * 2 + 2;
  const deltas = starts + segments * 2;
  const rangeOffsets = deltas + segments * 2;
  const glyphByCode = new Map<number, number>();
  for (let s = 0; s < segments; s++) {
    const end = view.getUint16(ends + s * 2);
    const start = view.getUint16(starts + s * 2);
    const delta = view.getInt16(deltas + s * 2);
    const rangeOffsetAt = rangeOffsets + s * 2;
    const rangeOffset = view.getUint16(rangeOffsetAt);
    for (let code = start; code <= end && code !== 0xffff; code++) {
      let glyph: number;
      if (rangeOffset === 0) glyph = (code + delta) & 0xffff;
      else {
        const stored = view.getUint16(rangeOffsetAt + rangeOffset + (code - start) * 2);
        glyph = stored === 0 ? 0 : (stored + delta) & 0xffff;
      }
      if (glyph !== 0) glyphByCode.set(code, glyph);
    }
  }
  return glyphByCode;
}

/** The first five bytes of small and big glyph metrics, which are laid out alike. */
function readGlyphMetrics(view: DataView, at: number): BitmapMetrics {
  return {
    height: view.getUint8(at),
    width: view.getUint8(at + 1),
    left: view.getInt8(at + 2),
    top: view.getInt8(at + 3),
    advance: view.getUint8(at + 4),
  };
}

/** Reads one glyph image of image format 1, 2 or 5 at `at` in the data table. */
function readImage(
  bytes: Uint8Array,
  view: DataView,
  imageFormat: number,
  at: number,
  sharedMetrics: BitmapMetrics | null,
): StrikeGlyph {
  if (imageFormat === 1 || imageFormat === 2) {
    const metrics = readGlyphMetrics(view, at);
    const start = at + 5;
    const ink =
      imageFormat === 1
        ? readInkRows(bytes, start, metrics.width, metrics.height, Math.ceil(metrics.width / 8))
        : readPackedInkRows(bytes, start, metrics.width, metrics.height);
    return { metrics, ink };
  }
  if (imageFormat === 5 && sharedMetrics) {
    return { metrics: sharedMetrics, ink: readPackedInkRows(bytes, at, sharedMetrics.width, sharedMetrics.height) };
  }
  throw new Error(`unsupported embedded bitmap image format ${imageFormat}`);
}

/** Reads the strike of `pixelSize` pixels per em, glyph index to image. */
function readStrike(bytes: Uint8Array, view: DataView, eblc: number, ebdt: number, pixelSize: number): Strike {
  const sizeCount = view.getUint32(eblc + 4);
  for (let s = 0; s < sizeCount; s++) {
    const size = eblc + 8 + s * 48;
    if (view.getUint8(size + 44) !== pixelSize || view.getUint8(size + 46) !== 1) continue;
    const subtableArray = eblc + view.getUint32(size);
    const subtableCount = view.getUint32(size + 8);
    const glyphs = new Map<number, StrikeGlyph>();
    for (let k = 0; k < subtableCount; k++) {
      const entry = subtableArray + k * 8;
      const first = view.getUint16(entry);
      const last = view.getUint16(entry + 2);
      const header = subtableArray + view.getUint32(entry + 4);
      const indexFormat = view.getUint16(header);
      const imageFormat = view.getUint16(header + 2);
      const imageData = ebdt + view.getUint32(header + 4);
      if (indexFormat === 1) {
        for (let glyph = first; glyph <= last; glyph++) {
          const offset = view.getUint32(header + 8 + (glyph - first) * 4);
          const next = view.getUint32(header + 8 + (glyph - first + 1) * 4);
          if (next > offset) glyphs.set(glyph, readImage(bytes, view, imageFormat, imageData + offset, null));
        }
      } else if (indexFormat === 2) {
        const imageSize = view.getUint32(header + 8);
        const metrics = readGlyphMetrics(view, header + 12);
        for (let glyph = first; glyph <= last; glyph++) {
          glyphs.set(glyph, readImage(bytes, view, imageFormat, imageData + (glyph - first) * imageSize, metrics));
        }
      } else {
        throw new Error(`unsupported embedded bitmap index format ${indexFormat}`);
      }
    }
    return { ascent: view.getInt8(size + 16), descent: -view.getInt8(size + 17), glyphs };
  }
  throw new Error(`font has no one-bit embedded bitmaps at ${pixelSize} pixels per em`);
}

/**
 * Reads the one-bit embedded bitmaps of `pixelSize` pixels per em from a
 * TrueType font: every code point of its Unicode map that has an image, in
 * code order. Code points that the map sends to one shared glyph each get it.
 */
export function readEmbeddedBitmapFont(bytes: Uint8Array, pixelSize: number): SourceFont {
  const view = new DataView(bytes.buffer, bytes.byteOffset, bytes.byteLength);
  if (view.getUint32(0) !== 0x00010000) throw new Error('not a TrueType font (bad version)');
  const tables = tableOffsets(view);
  const strike = readStrike(bytes, view, requireTable(tables, 'EBLC'), requireTable(tables, 'EBDT'), pixelSize);
  const glyphByCode = readUnicodeMap(view, requireTable(tables, 'cmap'));
  const glyphs: SourceGlyph[] = [];
  for (const [codePoint, index] of [...glyphByCode].sort((a, b) => a[0] - b[0])) {
    const image = strike.glyphs.get(index);
    if (!image) continue;
    const { left, top, advance } = image.metrics;
    glyphs.push({ codePoint, advance, left, top, ink: image.ink });
  }
  return { ascent: strike.ascent, descent: strike.descent, glyphs };
}
