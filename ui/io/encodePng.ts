import { crc32 } from './crc32';
import { filteredScanlines } from './pngRowFilters';
import { zlibDeflate } from './zlibDeflate';

const signature = [0x89, 0x50, 0x4e, 0x47, 0x0d, 0x0a, 0x1a, 0x0a];
const bytesPerPixel = 4;

/** The PNG side limit; a wider or taller image cannot be described. */
const maxSide = 0x7fffffff;

function pngChunk(type: string, data: Uint8Array): Uint8Array {
  const chunk = new Uint8Array(12 + data.length);
  const view = new DataView(chunk.buffer);
  view.setUint32(0, data.length);
  for (let i = 0; i < 4; i++) chunk[4 + i] = type.charCodeAt(i);
  chunk.set(data, 8);
  view.setUint32(8 + data.length, crc32(chunk.subarray(4, 8 + data.length)));
  return chunk;
}

/**
 * PNG file bytes of straight 8-bit RGBA: colour type 6, 8 bits per channel, so every colour,
 * translucent ones included, comes back exactly as given.
 */
export function encodePng(rgba: Uint8Array, width: number, height: number): Uint8Array {
  const isSide = (side: number) => Number.isInteger(side) && side >= 1 && side <= maxSide;
  if (!isSide(width) || !isSide(height)) {
    throw new Error(`a PNG needs a whole size of at least 1x1 (got ${width}x${height})`);
  }
  if (rgba.length !== width * height * bytesPerPixel) {
    throw new Error(`a ${width}x${height} PNG needs ${width * height * bytesPerPixel} RGBA bytes (got ${rgba.length})`);
  }
  const header = new Uint8Array(13);
  const view = new DataView(header.buffer);
  view.setUint32(0, width);
  view.setUint32(4, height);
  header.set([8, 6, 0, 0, 0], 8);
  const chunks = [pngChunk('IHDR', header), pngChunk('IDAT', zlibDeflate(filteredScanlines(rgba, width, height))), pngChunk('IEND', new Uint8Array(0))];
  const file = new Uint8Array(signature.length + chunks.reduce((sum, chunk) => sum + chunk.length, 0));
  file.set(signature);
  let at = signature.length;
  for (const chunk of chunks) {
    file.set(chunk, at);
    at += chunk.length;
  }
  return file;
}
