import { parseHexColor } from '../core/document/color';
import type { HexRows } from '../editor/pixelBlocks';

/**
 * Floating pixels as a picture at document resolution, one pixel per cell, made once per block of
 * pixels and kept while the block is only moved (a move keeps its rows), so dragging it costs a
 * scaled draw per frame, not a pass over its pixels.
 */
export class FloatingPicture {
  private rows: HexRows | null = null;
  private canvas: HTMLCanvasElement | null = null;

  /** The picture of the rows, `width` × `height` pixels; null for an empty block. */
  of(rows: HexRows, width: number, height: number): HTMLCanvasElement | null {
    if (rows === this.rows && this.canvas?.width === width && this.canvas.height === height) return this.canvas;
    this.rows = rows;
    this.canvas = width > 0 && height > 0 ? pictureOf(rows, width, height) : null;
    return this.canvas;
  }
}

function pictureOf(rows: HexRows, width: number, height: number): HTMLCanvasElement {
  const canvas = document.createElement('canvas');
  canvas.width = width;
  canvas.height = height;
  const ctx = canvas.getContext('2d');
  if (!ctx) throw new Error('no 2D context for the stage');
  const image = ctx.createImageData(width, height);
  rows.forEach((row, r) =>
    row.forEach((color, c) => {
      if (color === null || r >= height || c >= width) return;
      const packed = parseHexColor(color);
      image.data.set([packed >>> 24, (packed >>> 16) & 0xff, (packed >>> 8) & 0xff, packed & 0xff], (r * width + c) * 4);
    }),
  );
  ctx.putImageData(image, 0, 0);
  return canvas;
}
