import { deflateSync } from 'node:zlib';
import { encode } from 'fast-png';
import { describe, expect, it } from 'vitest';
import { buildImportPalette } from './buildImportPalette';
import { crc32 } from './crc32';
import { decodePng } from './decodePng';
import { imageMagickRgba } from './independentImageReaders';
import { zlibDeflate } from './zlibDeflate';

/** Seeded samples of `count` values below `limit`. */
function samples(count: number, limit: number, seed = 3): number[] {
  let state = seed;
  return Array.from({ length: count }, () => {
    state = (Math.imul(state, 1103515245) + 12345) >>> 0;
    return (state >>> 8) % limit;
  });
}

/** A PNG file of the given chunks after the signature. */
function pngOf(chunks: readonly [string, Uint8Array][]): Uint8Array {
  const parts = chunks.map(([type, data]) => {
    const chunk = new Uint8Array(12 + data.length);
    const view = new DataView(chunk.buffer);
    view.setUint32(0, data.length);
    chunk.set([...type].map((letter) => letter.charCodeAt(0)), 4);
    chunk.set(data, 8);
    view.setUint32(8 + data.length, crc32(chunk.subarray(4, 8 + data.length)) >>> 0);
    return chunk;
  });
  return Uint8Array.from([0x89, 0x50, 0x4e, 0x47, 0x0d, 0x0a, 0x1a, 0x0a, ...parts.flatMap((part) => [...part])]);
}

function header(width: number, height: number, depth = 8, colorType = 6): Uint8Array {
  const bytes = new Uint8Array(13);
  const view = new DataView(bytes.buffer);
  view.setUint32(0, width);
  view.setUint32(4, height);
  bytes.set([depth, colorType, 0, 0, 0], 8);
  return bytes;
}

function paethPredictor(a: number, b: number, c: number): number {
  const p = a + b - c;
  const [pa, pb, pc] = [Math.abs(p - a), Math.abs(p - b), Math.abs(p - c)];
  return pa <= pb && pa <= pc ? a : pb <= pc ? b : c;
}

/** Raw rows filtered as an encoder may: row r with filter (r + first) % 5, so that every filter meets every row kind. */
function filterRows(raw: Uint8Array, rowBytes: number, pixelBytes: number, first: number): Uint8Array {
  const rows = raw.length / rowBytes;
  const out = new Uint8Array(rows * (rowBytes + 1));
  for (let row = 0; row < rows; row++) {
    const filter = (row + first) % 5;
    out[row * (rowBytes + 1)] = filter;
    for (let i = 0; i < rowBytes; i++) {
      const at = row * rowBytes + i;
      const a = i >= pixelBytes ? raw[at - pixelBytes] : 0;
      const b = row > 0 ? raw[at - rowBytes] : 0;
      const c = row > 0 && i >= pixelBytes ? raw[at - rowBytes - pixelBytes] : 0;
      const predictor = [0, a, b, (a + b) >> 1, paethPredictor(a, b, c)][filter];
      out[row * (rowBytes + 1) + 1 + i] = (raw[at] - predictor) & 255;
    }
  }
  return out;
}

/**
 * A 13 × 11 PNG of seeded samples at the depth and colour type, its rows filtered with every
 * filter; a palette picture has a full palette with some translucent slots. 16-bit samples have
 * equal bytes, which every reduction to 8 bits reads alike.
 */
function filteredPng(colorType: number, depth: number, first: number): Uint8Array {
  const [width, height] = [13, 11];
  const channels = new Map([[0, 1], [2, 3], [3, 1], [4, 2], [6, 4]]).get(colorType)!;
  const rowBytes = Math.ceil((width * channels * depth) / 8);
  const raw = Uint8Array.from(samples(rowBytes * height, 256, 9 + first));
  if (depth === 16) for (let i = 1; i < raw.length; i += 2) raw[i] = raw[i - 1];
  const chunks: [string, Uint8Array][] = [['IHDR', header(width, height, depth, colorType)]];
  if (colorType === 3) {
    const entries = 1 << depth;
    chunks.push(['PLTE', Uint8Array.from(samples(entries * 3, 256, 4))], ['tRNS', Uint8Array.from(samples(Math.ceil(entries / 2), 256, 6))]);
  }
  const idat = new Uint8Array(deflateSync(filterRows(raw, rowBytes, Math.max(1, (channels * depth) >> 3), first)));
  return pngOf([...chunks, ['IDAT', idat], ['IEND', new Uint8Array()]]);
}

describe('decodePng', () => {
  it.each([
    [6, 8],
    [6, 16],
    [2, 8],
    [2, 16],
    [4, 8],
    [4, 16],
    [0, 1],
    [0, 2],
    [0, 4],
    [0, 8],
    [0, 16],
    [3, 1],
    [3, 2],
    [3, 4],
    [3, 8],
  ])('undoes every row filter of colour type %i at %i bits as an independent reader does', async (colorType, depth) => {
    const file = filteredPng(colorType, depth, colorType + depth);
    expect(await decodePng(file)).toEqual({ ok: true, ...imageMagickRgba(file) });
  });

  it.each([
    ['RGBA, 8 bits', { channels: 4, depth: 8 }],
    ['RGBA, 16 bits', { channels: 4, depth: 16 }],
    ['RGB, 8 bits, interlaced', { channels: 3, depth: 8, interlace: true }],
    ['grey + alpha, 8 bits', { channels: 2, depth: 8 }],
    ['grey, 16 bits, interlaced', { channels: 1, depth: 16, interlace: true }],
  ] as const)('reads %s as an independent reader does', async (_case, format) => {
    const width = 13;
    const height = 11;
    const bytes = samples(width * height * format.channels, 256);
    // 16-bit samples that are whole multiples of 257 read as the same byte under every reduction to 8 bits.
    const data = format.depth === 16 ? Uint16Array.from(bytes, (byte) => byte * 257) : Uint8Array.from(bytes);
    const file = encode(
      { width, height, data, channels: format.channels, depth: format.depth },
      'interlace' in format ? { interlace: 'Adam7' } : {},
    );
    expect(await decodePng(file)).toEqual({ ok: true, width, height, rgba: imageMagickRgba(file).rgba });
  });

  it('reads 2-bit palette and grey pictures, with transparent palette slots and an RGB key colour', async () => {
    const paletteFile = pngOf([
      ['IHDR', header(3, 1, 2, 3)],
      ['PLTE', Uint8Array.from([10, 20, 30, 40, 50, 60, 70, 80, 90])],
      ['tRNS', Uint8Array.from([0, 128])],
      ['IDAT', zlibDeflate(Uint8Array.from([0, 0b00011000]))],
      ['IEND', new Uint8Array()],
    ]);
    expect(await decodePng(paletteFile)).toMatchObject({ ok: true, rgba: Uint8Array.from([10, 20, 30, 0, 40, 50, 60, 128, 70, 80, 90, 255]) });
    const keyed = pngOf([
      ['IHDR', header(2, 1, 8, 2)],
      ['tRNS', Uint8Array.from([0, 1, 0, 2, 0, 3])],
      ['IDAT', zlibDeflate(Uint8Array.from([0, 1, 2, 3, 1, 2, 4]))],
      ['IEND', new Uint8Array()],
    ]);
    expect(await decodePng(keyed)).toMatchObject({ ok: true, rgba: Uint8Array.from([1, 2, 3, 0, 1, 2, 4, 255]) });
    const grey = pngOf([
      ['IHDR', header(3, 1, 2, 0)],
      ['IDAT', zlibDeflate(Uint8Array.from([0, 0b00011100]))],
      ['IEND', new Uint8Array()],
    ]);
    expect(await decodePng(grey)).toMatchObject({ ok: true, rgba: Uint8Array.from([0, 0, 0, 255, 85, 85, 85, 255, 255, 255, 255, 255]) });
    // A 16-bit sample keeps its high byte.
    const deep = pngOf([['IHDR', header(1, 1, 16, 0)], ['IDAT', zlibDeflate(Uint8Array.from([0, 0x12, 0xff]))], ['IEND', new Uint8Array()]]);
    expect(await decodePng(deep)).toMatchObject({ ok: true, rgba: Uint8Array.from([0x12, 0x12, 0x12, 255]) });
  });

  it('reads a PNG of 300 colours exactly, which is refused without reduction with its colour count', async () => {
    const rgba = Uint8Array.from(Array.from({ length: 300 }, (_, i) => [i % 256, i >> 8, 77, 255]).flat());
    const decoded = await decodePng(encode({ width: 20, height: 15, data: rgba, channels: 4, depth: 8 }));
    if (!decoded.ok) throw new Error(decoded.error);
    expect(decoded.rgba).toEqual(rgba);
    expect(buildImportPalette([decoded.rgba])).toEqual({ ok: false, error: 'tooManyColors', colorCount: 300 });
  });

  it.each<[string, Uint8Array, string]>([
    ['a text file', new TextEncoder().encode('hello, this is not a picture at all, honestly'), 'not a PNG file'],
    ['a size beyond the limit, before anything is inflated', pngOf([['IHDR', header(100000, 100000)], ['IEND', new Uint8Array()]]), 'PNG image is too large: 100000 × 100000 (at most 4096 × 4096)'],
    ['an empty size', pngOf([['IHDR', header(0, 5)], ['IEND', new Uint8Array()]]), 'PNG image is too large: 0 × 5 (at most 4096 × 4096)'],
    ['16-bit palette pixels', pngOf([['IHDR', header(1, 1, 16, 3)], ['IEND', new Uint8Array()]]), 'unsupported PNG: colour type 3 at 16 bits'],
    ['a palette picture without a palette', pngOf([['IHDR', header(1, 1, 8, 3)], ['IDAT', zlibDeflate(Uint8Array.from([0, 0]))], ['IEND', new Uint8Array()]]), 'PNG file has no palette'],
    ['a file cut short', pngOf([['IHDR', header(2, 2)], ['IDAT', zlibDeflate(new Uint8Array(18))]]).subarray(0, 50), 'PNG file is truncated'],
    ['too little image data', pngOf([['IHDR', header(2, 2)], ['IDAT', zlibDeflate(new Uint8Array(9))], ['IEND', new Uint8Array()]]), 'PNG image data is truncated'],
    ['image data that inflates far beyond the picture', pngOf([['IHDR', header(2, 2)], ['IDAT', zlibDeflate(new Uint8Array(1 << 22))], ['IEND', new Uint8Array()]]), 'PNG image data is larger than its size allows'],
    ['data that is not deflate', pngOf([['IHDR', header(2, 2)], ['IDAT', Uint8Array.from([1, 2, 3, 4, 5, 6])], ['IEND', new Uint8Array()]]), 'PNG image data is damaged'],
    ['an unknown row filter', pngOf([['IHDR', header(1, 1)], ['IDAT', zlibDeflate(Uint8Array.from([9, 1, 2, 3, 4]))], ['IEND', new Uint8Array()]]), 'PNG row filter 9 is unknown'],
  ])('refuses %s', async (_case, file, error) => {
    expect(await decodePng(file)).toEqual({ ok: false, error });
  });

  it('refuses a chunk whose checksum does not match', async () => {
    const file = pngOf([['IHDR', header(1, 1)], ['IDAT', zlibDeflate(new Uint8Array(5))], ['IEND', new Uint8Array()]]);
    file[42] ^= 1;
    expect(await decodePng(file)).toEqual({ ok: false, error: 'PNG chunk IDAT is damaged' });
  });
});
