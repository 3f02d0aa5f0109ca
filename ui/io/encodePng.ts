import { crc32 } from './crc32';
import { indexBitDepth, indexedScanlines } from './indexedPngRows';
import { pictureColorTable, type PictureColorTable } from './pictureColorTable';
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

/** The header of a picture of that size, bit depth and colour type (no interlacing). */
function headerChunk(width: number, height: number, bitDepth: number, colorType: number): Uint8Array {
  const header = new Uint8Array(13);
  const view = new DataView(header.buffer);
  view.setUint32(0, width);
  view.setUint32(4, height);
  header.set([bitDepth, colorType, 0, 0, 0], 8);
  return pngChunk('IHDR', header);
}

/** The chunks of an indexed picture: its palette, the alphas of its translucent entries, and the packed indices. */
function indexedChunks(table: PictureColorTable, width: number, height: number): Uint8Array[] {
  const count = table.colors.length / 4;
  const bitDepth = indexBitDepth(count);
  const palette = new Uint8Array(count * 3);
  const alphas = new Uint8Array(table.translucentCount);
  for (let entry = 0; entry < count; entry++) {
    palette.set(table.colors.subarray(entry * 4, entry * 4 + 3), entry * 3);
    if (entry < alphas.length) alphas[entry] = table.colors[entry * 4 + 3];
  }
  const chunks = [headerChunk(width, height, bitDepth, 3), pngChunk('PLTE', palette)];
  if (alphas.length > 0) chunks.push(pngChunk('tRNS', alphas));
  chunks.push(pngChunk('IDAT', zlibDeflate(indexedScanlines(table.indices, width, height, bitDepth))));
  return chunks;
}

/**
 * PNG file bytes of straight 8-bit RGBA, every colour, translucent ones included, coming back
 * exactly as given. A picture of at most 256 distinct colours is written indexed (colour type 3:
 * a palette, the alphas of its translucent entries, 1 to 8 bits a pixel); any other as 8-bit RGBA
 * (colour type 6) with a row filter chosen per row.
 */
export function encodePng(rgba: Uint8Array, width: number, height: number): Uint8Array {
  const isSide = (side: number) => Number.isInteger(side) && side >= 1 && side <= maxSide;
  if (!isSide(width) || !isSide(height)) {
    throw new Error(`a PNG needs a whole size of at least 1x1 (got ${width}x${height})`);
  }
  if (rgba.length !== width * height * bytesPerPixel) {
    throw new Error(`a ${width}x${height} PNG needs ${width * height * bytesPerPixel} RGBA bytes (got ${rgba.length})`);
  }
  const table = pictureColorTable(rgba);
  const chunks =
    table ?
      indexedChunks(table, width, height)
    : [headerChunk(width, height, 8, 6), pngChunk('IDAT', zlibDeflate(filteredScanlines(rgba, width, height)))];
  chunks.push(pngChunk('IEND', new Uint8Array(0)));
  const file = new Uint8Array(signature.length + chunks.reduce((sum, chunk) => sum + chunk.length, 0));
  file.set(signature);
  let at = signature.length;
  for (const chunk of chunks) {
    file.set(chunk, at);
    at += chunk.length;
  }
  return file;
}
