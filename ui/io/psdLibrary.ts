/*
 * The one door to the PSD library. Pixels always travel as plain RGBA arrays: the library is set
 * up to make its image buffers as plain arrays, so that reading needs no canvas (batch mode and
 * tests have none) and no pixel passes through a canvas's premultiplied alpha.
 */
import { initializeCanvas, readPsd, writePsdUint8Array, type ReadOptions, type Psd } from 'ag-psd';

function createCanvas(width: number, height: number): HTMLCanvasElement {
  if (typeof document === 'undefined') throw new Error('a canvas is not available here');
  const canvas = document.createElement('canvas');
  canvas.width = width;
  canvas.height = height;
  return canvas;
}

function createPlainImageData(width: number, height: number): ImageData {
  return { width, height, data: new Uint8ClampedArray(width * height * 4), colorSpace: 'srgb' } as ImageData;
}

initializeCanvas(createCanvas, createPlainImageData);

/** Reads a PSD with every picture as plain RGBA image data. */
export function readPsdFile(bytes: Uint8Array, options: Omit<ReadOptions, 'useImageData'> = {}): Psd {
  return readPsd(bytes, { ...options, useImageData: true });
}

export { writePsdUint8Array };
