import type { Document } from '../core/document/document';
import type { Rect } from '../core/document/rect';
import { flattenFrameExport } from '../core/raster/blendFrame';

/** Straight 8-bit RGBA, rows top to bottom, 4 bytes per pixel. */
export interface RgbaImage {
  width: number;
  height: number;
  rgba: Uint8Array;
}

/**
 * The rectangle of a frame as files hold it (layer opacity left out, so every pixel is a palette
 * colour), each pixel enlarged to scale × scale. The rectangle must lie on the canvas.
 */
export function renderRegionImage(document: Document, frameId: string, rect: Rect, scale = 1): RgbaImage {
  const source = new Uint32Array(flattenFrameExport(document, frameId).buffer);
  const width = rect.w * scale;
  const height = rect.h * scale;
  const out = new Uint32Array(width * height);
  // Whole pixels are copied as 32-bit words: the byte order inside each word does not matter.
  const sourceRow = new Uint32Array(width);
  for (let y = 0; y < rect.h; y++) {
    const from = (rect.y + y) * document.width + rect.x;
    for (let x = 0; x < width; x++) sourceRow[x] = source[from + Math.floor(x / scale)];
    for (let repeat = 0; repeat < scale; repeat++) out.set(sourceRow, (y * scale + repeat) * width);
  }
  return { width, height, rgba: new Uint8Array(out.buffer) };
}

/** The whole frame, enlarged by the scale. */
export function renderFrameImage(document: Document, frameId: string, scale = 1): RgbaImage {
  return renderRegionImage(document, frameId, { x: 0, y: 0, w: document.width, h: document.height }, scale);
}
