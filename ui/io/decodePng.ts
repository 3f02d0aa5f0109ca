import { maxCanvasSide } from '../core/document/canvasSideLimit';
import { crc32 } from './crc32';
import { PngError, unfilter, writePassPixels, type PngLayout } from './pngScanlines';
import { zlibInflateAtMost } from './zlibStreams';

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

/** The image data inflated, refused as soon as it grows past what the picture can need. */
async function inflate(parts: readonly Uint8Array[], limit: number): Promise<Uint8Array> {
  let data: Uint8Array | null;
  try {
    data = await zlibInflateAtMost(parts, limit);
  } catch {
    throw new PngError('PNG image data is damaged');
  }
  if (data === null) throw new PngError('PNG image data is larger than its size allows');
  return data;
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
  // The chunks' data goes to the inflater as it lies in the file, never joined into a copy.
  const data = await inflate(imageParts, expected);
  if (data.length < expected) throw new PngError('PNG image data is truncated');

  const layout: PngLayout = { width, height, depth: header.depth, colorType, channels, palette, transparency };
  const rgba = new Uint8Array(width * height * 4);
  const pixelBytes = Math.max(1, pixelBits >> 3);
  let start = 0;
  passes.forEach(([x0, y0, dx, dy], pass) => {
    const { columns, rows } = sizes[pass];
    if (columns <= 0 || rows <= 0) return;
    const rowBytes = Math.ceil((columns * pixelBits) / 8);
    unfilter(data, start, rowBytes, rows, pixelBytes);
    writePassPixels(rgba, data, start, rowBytes, { x0, y0, dx, dy, columns, rows }, layout);
    start += rows * (rowBytes + 1);
  });
  return { ok: true, width, height, rgba };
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
