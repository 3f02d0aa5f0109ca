import type { Document } from '../document/document';
import { blendEntries } from './blendEntries';
import { framePaintEntries } from './framePaintEntries';

/** A frame's picture reduced by nearest pixels: RGBA, row by row. */
export interface SampledPicture {
  width: number;
  height: number;
  rgba: Uint8Array;
}

/**
 * The canvas pixels a nearest-pixel reduction of a `canvasWidth` × `canvasHeight` picture to
 * `width` × `height` reads, row by row, as indices into the canvas.
 */
export function samplePositions(canvasWidth: number, canvasHeight: number, width: number, height: number): Int32Array {
  const positions = new Int32Array(width * height);
  for (let y = 0; y < height; y++) {
    const row = Math.floor((y * canvasHeight) / height) * canvasWidth;
    for (let x = 0; x < width; x++) positions[y * width + x] = row + Math.floor((x * canvasWidth) / width);
  }
  return positions;
}

/** The RGBA pixels of `picture` at the positions, in their order. */
export function pickPixels(picture: Uint8Array, positions: Int32Array): Uint8Array {
  const words = new Uint32Array(picture.buffer, picture.byteOffset, picture.length >> 2);
  const picked = new Uint32Array(positions.length);
  for (let i = 0; i < positions.length; i++) picked[i] = words[positions[i]];
  return new Uint8Array(picked.buffer);
}

/**
 * The frame as the stage shows it, reduced by nearest pixels to `width` × `height`: every pixel
 * is blended on its own, so only the pixels read are blended, and the picture is exactly the
 * shown frame's pixels at those positions. A small preview of a large canvas costs its own size.
 */
export function sampledFrameView(document: Document, frameId: string, width: number, height: number): SampledPicture {
  const positions = samplePositions(document.width, document.height, width, height);
  const entries = framePaintEntries(document, frameId, null).map(({ pixels, opacity }) => {
    const picked = new Uint8Array(positions.length);
    for (let i = 0; i < positions.length; i++) picked[i] = pixels[positions[i]] ?? 0;
    return { pixels: picked, opacity };
  });
  return { width, height, rgba: blendEntries(entries, positions.length, document.palette.colors, true) };
}
