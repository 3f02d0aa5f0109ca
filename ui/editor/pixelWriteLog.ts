import type { Rect } from '../core/document/rect';

/** Pixels are logged in square tiles of 64 a side, each made when the first pixel in it is written. */
const tileBits = 6;
const tileMask = (1 << tileBits) - 1;
const tileCells = 1 << (2 * tileBits);

/** The changed pixels of a cel, in the order of their first write, with their slots before and after. */
export interface PixelChanges {
  indices: Int32Array;
  before: Uint8Array;
  after: Uint8Array;
}

/**
 * Which pixels of a cel an edit wrote, and the slot each held before the
 * edit first wrote it. A stroke across a large canvas writes a small part of
 * it, so the log costs the pixels written, not the canvas: slots are kept in
 * tiles made where the writes go, and the written pixels in a list.
 */
export class PixelWriteLog {
  /** Per tile, each cell holds 0 until written, then the slot before the first write + 1. */
  private readonly tiles: (Uint16Array | undefined)[];
  private readonly tilesAcross: number;
  private written = new Int32Array(256);
  private count = 0;
  /** The box of every write since `takeWrittenBox` last emptied it; empty while left > right. */
  private boxLeft = Infinity;
  private boxTop = Infinity;
  private boxRight = -Infinity;
  private boxBottom = -Infinity;

  constructor(
    private readonly width: number,
    height: number,
  ) {
    this.tilesAcross = Math.ceil(width / (1 << tileBits));
    this.tiles = new Array(this.tilesAcross * Math.ceil(height / (1 << tileBits)));
  }

  /** Whether the pixel (on the canvas) was written. */
  wrote(x: number, y: number): boolean {
    const tile = this.tiles[(y >> tileBits) * this.tilesAcross + (x >> tileBits)];
    return tile !== undefined && tile[((y & tileMask) << tileBits) | (x & tileMask)] !== 0;
  }

  /**
   * Notes a write of the pixel (on the canvas) that held `old`; only its
   * first write counts for the slot kept, every write for the written box.
   */
  note(x: number, y: number, old: number): void {
    if (x < this.boxLeft) this.boxLeft = x;
    if (x > this.boxRight) this.boxRight = x;
    if (y < this.boxTop) this.boxTop = y;
    if (y > this.boxBottom) this.boxBottom = y;
    const tileIndex = (y >> tileBits) * this.tilesAcross + (x >> tileBits);
    let tile = this.tiles[tileIndex];
    if (!tile) this.tiles[tileIndex] = tile = new Uint16Array(tileCells);
    const cell = ((y & tileMask) << tileBits) | (x & tileMask);
    if (tile[cell] !== 0) return;
    tile[cell] = old + 1;
    if (this.count === this.written.length) {
      const grown = new Int32Array(2 * this.count);
      grown.set(this.written);
      this.written = grown;
    }
    this.written[this.count++] = y * this.width + x;
  }

  /**
   * The smallest rectangle holding every pixel written since the last call
   * (since the log was made, at first), or null when none was; each call
   * starts the next box empty. What a view of the cel must show again.
   */
  takeWrittenBox(): Rect | null {
    if (this.boxLeft > this.boxRight) return null;
    const box = { x: this.boxLeft, y: this.boxTop, w: this.boxRight - this.boxLeft + 1, h: this.boxBottom - this.boxTop + 1 };
    this.boxLeft = this.boxTop = Infinity;
    this.boxRight = this.boxBottom = -Infinity;
    return box;
  }

  /** Whether any pixel was written, even one that holds its old slot again. */
  get touched(): boolean {
    return this.count > 0;
  }

  /** The written pixels whose slot in `pixels` now differs from the one before, in first-write order. */
  changes(pixels: Uint8Array): PixelChanges {
    const indices = new Int32Array(this.count);
    const before = new Uint8Array(this.count);
    const after = new Uint8Array(this.count);
    let changed = 0;
    for (let i = 0; i < this.count; i++) {
      const index = this.written[i];
      const x = index % this.width;
      const y = (index - x) / this.width;
      const old = (this.tiles[(y >> tileBits) * this.tilesAcross + (x >> tileBits)] as Uint16Array)[
        ((y & tileMask) << tileBits) | (x & tileMask)
      ] - 1;
      if (pixels[index] === old) continue;
      indices[changed] = index;
      before[changed] = old;
      after[changed] = pixels[index];
      changed++;
    }
    // Copies, so that the undo step keeps no room for pixels that ended unchanged.
    return { indices: indices.slice(0, changed), before: before.slice(0, changed), after: after.slice(0, changed) };
  }
}
