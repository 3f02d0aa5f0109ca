import { parseHexColor, type HexColor } from '../core/document/color';
import { imageWriteCount } from '../core/document/imageWrites';
import type { Rect } from '../core/document/rect';
import { compositeUpdate } from '../core/raster/compositeUpdates';

/** A canvas the size of the document and what it was last given. */
interface PooledImage {
  canvas: HTMLCanvasElement;
  ctx: CanvasRenderingContext2D;
  data: ImageData;
  source: Uint8Array | null;
  /** The source's in-place write count when it was put (`imageWriteCount`). */
  writes: number;
  /** The silhouette colour the source was drawn in, or null for its own colours. */
  tint: HexColor | null;
}

/**
 * Canvases at document resolution through which RGBA buffers reach the stage: a buffer is put into
 * the next canvas of the pool and drawn scaled from there. The pool is handed out from its first
 * canvas again at every paint and never shrinks; a canvas that already holds the same buffer in the
 * same colour is not written again, so repainting unchanged pictures (the snapshot keeps their
 * identity) costs only the scaled draw.
 */
export class DocumentImagePool {
  private readonly images: PooledImage[] = [];
  private next = 0;

  constructor(
    readonly width: number,
    readonly height: number,
  ) {}

  /** A new paint starts with the pool's first canvas. */
  beginPaint(): void {
    this.next = 0;
  }

  /** The next canvas holding the buffer's pixels; null (and nothing taken) when its length is not W·H·4. */
  picture(buffer: Uint8Array): HTMLCanvasElement | null {
    return this.take(buffer, null);
  }

  /**
   * The next canvas holding the buffer's silhouette: the colour wherever the buffer's pixel is not
   * transparent, nothing elsewhere. Null when the buffer's length is not W·H·4.
   */
  silhouette(buffer: Uint8Array, color: HexColor): HTMLCanvasElement | null {
    return this.take(buffer, color);
  }

  private take(buffer: Uint8Array, tint: HexColor | null): HTMLCanvasElement | null {
    if (buffer.length !== this.width * this.height * 4) return null;
    const image = this.images[this.next] ?? this.addImage();
    this.next++;
    const writes = imageWriteCount(buffer);
    if (image.source !== buffer || image.tint !== tint || image.writes !== writes) {
      const changed = tint === null ? this.changedSinceHeld(image, buffer) : null;
      if (changed) {
        putRect(image, buffer, changed);
      } else {
        if (tint === null) image.data.data.set(buffer);
        else fillSilhouette(image.data.data, buffer, tint);
        image.ctx.putImageData(image.data, 0, 0);
      }
      image.source = buffer;
      image.tint = tint;
      image.writes = writes;
    }
    return image.canvas;
  }

  /** Where the buffer differs from the picture the canvas holds in its own colours, when that is known. */
  private changedSinceHeld(image: PooledImage, buffer: Uint8Array): Rect | null {
    const update = compositeUpdate(buffer);
    if (!update || image.tint !== null || image.source !== update.previous || image.writes !== update.previousWrites) return null;
    const { x, y, w, h } = update.changed;
    return x >= 0 && y >= 0 && w > 0 && h > 0 && x + w <= this.width && y + h <= this.height ? update.changed : null;
  }

  private addImage(): PooledImage {
    const canvas = document.createElement('canvas');
    canvas.width = this.width;
    canvas.height = this.height;
    const ctx = canvas.getContext('2d');
    if (!ctx) throw new Error('no 2D context for the stage');
    const image = { canvas, ctx, data: ctx.createImageData(this.width, this.height), source: null, writes: 0, tint: null };
    this.images.push(image);
    return image;
  }
}

/** Copies the rectangle of the buffer into the canvas's pixels and puts only that rectangle. */
function putRect(image: PooledImage, buffer: Uint8Array, rect: Rect): void {
  const { data } = image;
  for (let row = rect.y; row < rect.y + rect.h; row++) {
    const start = (row * data.width + rect.x) * 4;
    data.data.set(buffer.subarray(start, start + rect.w * 4), start);
  }
  image.ctx.putImageData(data, 0, 0, rect.x, rect.y, rect.w, rect.h);
}

/** Writes the colour with its own alpha wherever the source is not transparent, and clears the rest. */
function fillSilhouette(target: Uint8ClampedArray, source: Uint8Array, color: HexColor): void {
  const packed = parseHexColor(color);
  const r = packed >>> 24;
  const g = (packed >>> 16) & 0xff;
  const b = (packed >>> 8) & 0xff;
  const a = packed & 0xff;
  for (let i = 0; i < source.length; i += 4) {
    target[i] = r;
    target[i + 1] = g;
    target[i + 2] = b;
    target[i + 3] = source[i + 3] === 0 ? 0 : a;
  }
}
