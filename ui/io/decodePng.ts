import { maxCanvasSide } from '../core/document/canvasSideLimit';
import { crc32 } from './crc32';

/** A picture read from a PNG file as straight 8-bit RGBA, or why it could not be read. */
export type DecodedPng = { ok: true; width: number; height: number; rgba: Uint8Array } | { ok: false; error: string };

const signature = [0x89, 0x50, 0x4e, 0x47, 0x0d, 0x0a, 0x1a, 0x0a];
/** Samples per pixel of each colour type: grey, RGB, palette, grey + alpha, RGBA. */
const channelsOf = new Map([[0, 1], [2, 3], [3, 1], [4, 2], [6, 4]]);
const allowedDepths = new Map([[0, [1, 2, 4, 8, 16]], [2, [8, 16]], [3, [1, 2, 4, 8]], [4, [8, 16]], [6, [8, 16]]]);
/** The seven interlace passes: first column, first row, column step, row step. */
const adam7 = [
  [0, 0, 8, 8],
  [4, 0, 8, 8],
  [0, 4, 4, 8],
  [2, 0, 4, 4],
  [0, 2, 2, 4],
  [1, 0, 2, 2],
  [0, 1, 1, 2],
] as const;

interface Header {
  width: number;
  height: number;
  depth: number;
  colorType: number;
  interlaced: boolean;
}

class PngError extends Error {}

/** The zlib stream inflated, refused as soon as it grows past what the picture can need. */
async function inflate(data: Uint8Array, limit: number): Promise<Uint8Array> {
  const stream = new Blob([data as Uint8Array<ArrayBuffer>]).stream().pipeThrough(new DecompressionStream('deflate'));
  const reader = stream.getReader();
  const parts: Uint8Array[] = [];
  let total = 0;
  try {
    for (;;) {
      const { done, value } = await reader.read();
      if (done) break;
      total += value.length;
      if (total > limit) {
        await reader.cancel();
        throw new PngError('PNG image data is larger than its size allows');
      }
      parts.push(value);
    }
  } catch (error) {
    if (error instanceof PngError) throw error;
    throw new PngError('PNG image data is damaged');
  }
  const out = new Uint8Array(total);
  let at = 0;
  for (const part of parts) {
    out.set(part, at);
    at += part.length;
  }
  return out;
}

function paeth(left: number, up: number, upLeft: number): number {
  const p = left + up - upLeft;
  const pa = Math.abs(p - left);
  const pb = Math.abs(p - up);
  const pc = Math.abs(p - upLeft);
  return pa <= pb && pa <= pc ? left : pb <= pc ? up : upLeft;
}

/** Undoes the row filters of one (sub-)image in place; returns where its data ends. */
function unfilter(data: Uint8Array, start: number, rowBytes: number, rows: number, pixelBytes: number): number {
  let at = start;
  for (let row = 0; row < rows; row++) {
    if (at + 1 + rowBytes > data.length) throw new PngError('PNG image data is truncated');
    const filter = data[at];
    const line = at + 1;
    const previous = row === 0 ? -1 : line - rowBytes - 1;
    for (let i = 0; i < rowBytes; i++) {
      const left = i >= pixelBytes ? data[line + i - pixelBytes] : 0;
      const up = previous >= 0 ? data[previous + i] : 0;
      const upLeft = previous >= 0 && i >= pixelBytes ? data[previous + i - pixelBytes] : 0;
      let add: number;
      if (filter === 0) add = 0;
      else if (filter === 1) add = left;
      else if (filter === 2) add = up;
      else if (filter === 3) add = (left + up) >> 1;
      else if (filter === 4) add = paeth(left, up, upLeft);
      else throw new PngError(`PNG row filter ${filter} is unknown`);
      data[line + i] = (data[line + i] + add) & 255;
    }
    at = line + rowBytes;
  }
  return at;
}

/** Reads the sample of channel `channel` of pixel x in a row, scaled to 0..255 (and its raw value for transparency keys). */
function sampleAt(data: Uint8Array, line: number, x: number, channel: number, header: Header, channels: number): number {
  const { depth } = header;
  if (depth === 16) return (data[line + (x * channels + channel) * 2] << 8) | data[line + (x * channels + channel) * 2 + 1];
  if (depth === 8) return data[line + x * channels + channel];
  const bit = x * depth;
  return (data[line + (bit >> 3)] >> (8 - depth - (bit & 7))) & ((1 << depth) - 1);
}

function toByte(sample: number, header: Header): number {
  // The high byte, as libpng's stripping and the browsers read 16-bit samples.
  if (header.depth === 16) return sample >> 8;
  if (header.depth === 8 || header.colorType === 3) return sample;
  return Math.round((sample * 255) / ((1 << header.depth) - 1));
}

function readHeader(bytes: Uint8Array, view: DataView): Header {
  if (bytes.length < 33 || signature.some((byte, index) => bytes[index] !== byte)) throw new PngError('not a PNG file');
  if (String.fromCharCode(...bytes.subarray(12, 16)) !== 'IHDR') throw new PngError('PNG file has no header');
  const header = {
    width: view.getUint32(16),
    height: view.getUint32(20),
    depth: bytes[24],
    colorType: bytes[25],
    interlaced: bytes[28] === 1,
  };
  if (!allowedDepths.get(header.colorType)?.includes(header.depth) || bytes[26] !== 0 || bytes[27] !== 0 || bytes[28] > 1) {
    throw new PngError(`unsupported PNG: colour type ${header.colorType} at ${header.depth} bits`);
  }
  if (header.width < 1 || header.height < 1 || header.width > maxCanvasSide || header.height > maxCanvasSide) {
    throw new PngError(`PNG image is too large: ${header.width} × ${header.height} (at most ${maxCanvasSide} × ${maxCanvasSide})`);
  }
  return header;
}

async function decode(bytes: Uint8Array): Promise<DecodedPng> {
  const view = new DataView(bytes.buffer, bytes.byteOffset, bytes.byteLength);
  const header = readHeader(bytes, view);
  const { width, height, colorType } = header;
  const channels = channelsOf.get(colorType)!;
  let palette: Uint8Array | null = null;
  let transparency: Uint8Array | null = null;
  const imageParts: Uint8Array[] = [];
  let at = 8;
  let ended = false;
  while (!ended) {
    if (at + 12 > bytes.length) throw new PngError('PNG file is truncated');
    const length = view.getUint32(at);
    if (length > bytes.length - at - 12) throw new PngError('PNG file is truncated');
    const type = String.fromCharCode(...bytes.subarray(at + 4, at + 8));
    const data = bytes.subarray(at + 8, at + 8 + length);
    if (crc32(bytes.subarray(at + 4, at + 8 + length)) >>> 0 !== view.getUint32(at + 8 + length)) {
      throw new PngError(`PNG chunk ${type} is damaged`);
    }
    if (type === 'PLTE') palette = data;
    else if (type === 'tRNS') transparency = data;
    else if (type === 'IDAT') imageParts.push(data);
    else if (type === 'IEND') ended = true;
    at += 12 + length;
  }
  if (colorType === 3 && !palette) throw new PngError('PNG file has no palette');
  const passes = header.interlaced ? adam7 : ([[0, 0, 1, 1]] as const);
  const sizes = passes.map(([x0, y0, dx, dy]) => ({
    columns: Math.ceil((width - x0) / dx),
    rows: Math.ceil((height - y0) / dy),
  }));
  const pixelBits = channels * header.depth;
  const expected = sizes.reduce((sum, { columns, rows }) => sum + (columns > 0 ? rows * (1 + Math.ceil((columns * pixelBits) / 8)) : 0), 0);
  const joined = new Uint8Array(imageParts.reduce((sum, part) => sum + part.length, 0));
  imageParts.reduce((offset, part) => (joined.set(part, offset), offset + part.length), 0);
  const data = await inflate(joined, expected);
  if (data.length < expected) throw new PngError('PNG image data is truncated');

  const rgba = new Uint8Array(width * height * 4);
  const pixelBytes = Math.max(1, pixelBits >> 3);
  let start = 0;
  passes.forEach(([x0, y0, dx, dy], pass) => {
    const { columns, rows } = sizes[pass];
    if (columns <= 0 || rows <= 0) return;
    const rowBytes = Math.ceil((columns * pixelBits) / 8);
    unfilter(data, start, rowBytes, rows, pixelBytes);
    for (let row = 0; row < rows; row++) {
      const line = start + row * (rowBytes + 1) + 1;
      for (let column = 0; column < columns; column++) {
        const out = ((y0 + row * dy) * width + x0 + column * dx) * 4;
        writePixel(rgba, out, data, line, column, header, channels, palette, transparency);
      }
    }
    start += rows * (rowBytes + 1);
  });
  return { ok: true, width, height, rgba };
}

function writePixel(
  rgba: Uint8Array,
  out: number,
  data: Uint8Array,
  line: number,
  x: number,
  header: Header,
  channels: number,
  palette: Uint8Array | null,
  transparency: Uint8Array | null,
): void {
  const sample = (channel: number) => sampleAt(data, line, x, channel, header, channels);
  const key = (channel: number) => (transparency && transparency.length >= 2 * (channel + 1) ? (transparency[2 * channel] << 8) | transparency[2 * channel + 1] : -1);
  switch (header.colorType) {
    case 3: {
      const index = sample(0);
      // An index past the palette reads as opaque black, as most readers show it.
      rgba.set(palette && index * 3 + 2 < palette.length ? palette.subarray(index * 3, index * 3 + 3) : [0, 0, 0], out);
      rgba[out + 3] = transparency && index < transparency.length ? transparency[index] : 255;
      return;
    }
    case 0: {
      const grey = sample(0);
      rgba.fill(toByte(grey, header), out, out + 3);
      rgba[out + 3] = grey === key(0) ? 0 : 255;
      return;
    }
    case 2: {
      const [r, g, b] = [sample(0), sample(1), sample(2)];
      rgba.set([toByte(r, header), toByte(g, header), toByte(b, header)], out);
      rgba[out + 3] = r === key(0) && g === key(1) && b === key(2) ? 0 : 255;
      return;
    }
    case 4:
      rgba.fill(toByte(sample(0), header), out, out + 3);
      rgba[out + 3] = toByte(sample(1), header);
      return;
    default:
      for (let channel = 0; channel < 4; channel++) rgba[out + channel] = toByte(sample(channel), header);
  }
}

/**
 * Reads a PNG file with its exact colours (a canvas would change translucent pixels). Every
 * colour type, bit depth and interlacing is read; sizes are checked before anything of the
 * picture's size is allocated, and damaged files are refused with a reason.
 */
export async function decodePng(bytes: Uint8Array): Promise<DecodedPng> {
  try {
    return await decode(bytes);
  } catch (error) {
    if (error instanceof PngError) return { ok: false, error: error.message };
    throw error;
  }
}
