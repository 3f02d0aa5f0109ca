import { slotsOfBlock } from '../editor/blockSlotPainting';
import { blockSlots, type FloatingPixels, type SlotBlock } from '../editor/pixelBlocks';

/**
 * Floating pixels as a picture at document resolution, one pixel per cell, made once per block of
 * pixels and kept while the block is only moved (a move keeps its slots), so dragging it costs a
 * scaled draw per frame, not a pass over its pixels.
 */
export class FloatingPicture {
  /** The block's slots, or its rows for a block of colour rows only: what a moved block keeps. */
  private pixels: object | null = null;
  private canvas: HTMLCanvasElement | null = null;

  /** The picture of the block, `width` × `height` pixels; null for an empty block. */
  of(floating: FloatingPixels): HTMLCanvasElement | null {
    const { width, height } = floating;
    const pixels = blockSlots(floating)?.slots ?? floating.pixels;
    if (pixels === this.pixels && this.canvas?.width === width && this.canvas.height === height) return this.canvas;
    this.pixels = pixels;
    this.canvas = width > 0 && height > 0 ? pictureOf(slotsOfBlock(floating), width, height) : null;
    return this.canvas;
  }
}

function pictureOf({ slots, colors }: SlotBlock, width: number, height: number): HTMLCanvasElement {
  const canvas = document.createElement('canvas');
  canvas.width = width;
  canvas.height = height;
  const ctx = canvas.getContext('2d');
  if (!ctx) throw new Error('no 2D context for the stage');
  const image = ctx.createImageData(width, height);
  const words = new Uint32Array(image.data.buffer);
  // Each slot's colour as the word the picture stores (red in the lowest byte on the little-endian machines the editor runs on).
  const wordOf = new Uint32Array(256);
  for (let slot = 1; slot < 256; slot++) {
    const packed = colors[slot] ?? 0;
    wordOf[slot] = ((packed & 0xff) << 24) | (((packed >>> 8) & 0xff) << 16) | (((packed >>> 16) & 0xff) << 8) | (packed >>> 24);
  }
  for (let i = 0; i < width * height; i++) if (slots[i] !== 0) words[i] = wordOf[slots[i]];
  ctx.putImageData(image, 0, 0);
  return canvas;
}
