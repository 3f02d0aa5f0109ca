import { crc32 } from './crc32';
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

function paeth(left: number, up: number, upLeft: number): number {
  const estimate = left + up - upLeft;
  const toLeft = Math.abs(estimate - left);
  const toUp = Math.abs(estimate - up);
  const toUpLeft = Math.abs(estimate - upLeft);
  if (toLeft <= toUp && toLeft <= toUpLeft) return left;
  return toUp <= toUpLeft ? up : upLeft;
}

/**
 * Row `y` filtered with each of the five PNG filters into `candidates` (filter type first), and
 * the type whose bytes, read as signed, sum to the least magnitude: the usual guess for the
 * filter that compresses best.
 */
function filterRow(rgba: Uint8Array, y: number, rowBytes: number, candidates: Uint8Array[]): number {
  const row = y * rowBytes;
  const above = row - rowBytes;
  let best = 0;
  let bestCost = Infinity;
  for (let type = 0; type < 5; type++) {
    const target = candidates[type];
    target[0] = type;
    let cost = 0;
    for (let i = 0; i < rowBytes; i++) {
      const value = rgba[row + i];
      const left = i >= bytesPerPixel ? rgba[row + i - bytesPerPixel] : 0;
      const up = y > 0 ? rgba[above + i] : 0;
      const upLeft = y > 0 && i >= bytesPerPixel ? rgba[above + i - bytesPerPixel] : 0;
      const predicted =
        type === 0 ? 0 : type === 1 ? left : type === 2 ? up : type === 3 ? (left + up) >> 1 : paeth(left, up, upLeft);
      const filtered = (value - predicted) & 0xff;
      target[1 + i] = filtered;
      cost += filtered < 128 ? filtered : 256 - filtered;
      if (cost >= bestCost) break;
    }
    if (cost < bestCost) {
      bestCost = cost;
      best = type;
    }
  }
  return best;
}

/**
 * PNG file bytes of straight 8-bit RGBA: colour type 6, 8 bits per channel, so every colour,
 * translucent ones included, comes back exactly as given.
 */
export function encodePng(rgba: Uint8Array, width: number, height: number): Uint8Array {
  if (!Number.isInteger(width) || !Number.isInteger(height) || width < 1 || height < 1 || width > maxSide || height > maxSide) {
    throw new Error(`a PNG needs a whole size of at least 1x1 (got ${width}x${height})`);
  }
  if (rgba.length !== width * height * bytesPerPixel) {
    throw new Error(`a ${width}x${height} PNG needs ${width * height * bytesPerPixel} RGBA bytes (got ${rgba.length})`);
  }
  const rowBytes = width * bytesPerPixel;
  const filtered = new Uint8Array(height * (rowBytes + 1));
  const candidates = Array.from({ length: 5 }, () => new Uint8Array(rowBytes + 1));
  for (let y = 0; y < height; y++) {
    const type = filterRow(rgba, y, rowBytes, candidates);
    filtered.set(candidates[type], y * (rowBytes + 1));
  }
  const header = new Uint8Array(13);
  const view = new DataView(header.buffer);
  view.setUint32(0, width);
  view.setUint32(4, height);
  header.set([8, 6, 0, 0, 0], 8);
  const chunks = [pngChunk('IHDR', header), pngChunk('IDAT', zlibDeflate(filtered)), pngChunk('IEND', new Uint8Array(0))];
  const file = new Uint8Array(signature.length + chunks.reduce((sum, chunk) => sum + chunk.length, 0));
  file.set(signature);
  let at = signature.length;
  for (const chunk of chunks) {
    file.set(chunk, at);
    at += chunk.length;
  }
  return file;
}
