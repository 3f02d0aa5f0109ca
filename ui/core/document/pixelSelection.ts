import type { Rect } from './rect';

/** The largest box of pixels a sparse set of keys is turned into a mask over. */
const sparseBoxArea = 1 << 26;

/** A pixel key as `pixelKey` writes it: decimal integers without leading zeros, joined by a comma. */
const canonicalKey = /^(-?(?:0|[1-9]\d*)),(-?(?:0|[1-9]\d*))$/;

/** The pixel a key names, or null for a key `pixelKey` never writes. */
export function parsePixelKey(key: string): { x: number; y: number } | null {
  const match = canonicalKey.exec(key);
  if (!match || match[1] === '-0' || match[2] === '-0') return null;
  const x = Number(match[1]);
  const y = Number(match[2]);
  return Number.isSafeInteger(x) && Number.isSafeInteger(y) ? { x, y } : null;
}

/**
 * A selection of pixels kept as a byte mask (1 where selected) over a box
 * of pixel positions, which may reach past the canvas. It reads as the set
 * of "x,y" keys of its pixels, in row order, so everything that takes the
 * live selection as a set of keys still does; but selecting every pixel of
 * a 4096 × 4096 canvas fills 16 MB of mask instead of making 16 million
 * texts, and combining, inverting and masking work on the mask directly.
 * It compares equal to a `Set` of the same keys.
 */
export class PixelSelection extends Set<string> {
  private left: number;
  private top: number;
  private boxWidth: number;
  private boxHeight: number;
  private bits: Uint8Array;
  private count: number;
  /** The box of the selected pixels once worked out, until a pixel is added or taken out. */
  private knownBounds: Rect | null | undefined = undefined;

  /** Takes over the mask: `box.w × box.h` bytes, row by row, 1 where selected and 0 elsewhere. */
  constructor(box: Rect, bits: Uint8Array, count?: number) {
    super();
    this.left = box.x;
    this.top = box.y;
    this.boxWidth = box.w;
    this.boxHeight = box.h;
    this.bits = bits;
    this.count = count ?? countSelected(bits);
  }

  /** Every pixel of a width × height canvas. */
  static all(width: number, height: number): PixelSelection {
    const box = { x: 0, y: 0, w: width, h: height };
    const all = new PixelSelection(box, new Uint8Array(width * height).fill(1), width * height);
    all.knownBounds = width * height > 0 ? box : null;
    return all;
  }

  /** The pixels whose byte is not 0 in a width × height canvas mask (copied, as 0 and 1). */
  static ofCanvasMask(mask: Uint8Array, width: number, height: number): PixelSelection {
    const bits = new Uint8Array(width * height);
    let count = 0;
    for (let i = 0; i < bits.length; i++) {
      if (mask[i] !== 0) {
        bits[i] = 1;
        count++;
      }
    }
    return new PixelSelection({ x: 0, y: 0, w: width, h: height }, bits, count);
  }

  /** The selection of the keys, or null when one of them is not a key `pixelKey` writes or they lie too far apart for a mask. */
  static fromKeys(keys: Iterable<string>): PixelSelection | null {
    if (keys instanceof PixelSelection) return keys.copy();
    const points: { x: number; y: number }[] = [];
    let left = Infinity;
    let top = Infinity;
    let right = -Infinity;
    let bottom = -Infinity;
    for (const key of keys) {
      const point = parsePixelKey(key);
      if (!point) return null;
      points.push(point);
      left = Math.min(left, point.x);
      top = Math.min(top, point.y);
      right = Math.max(right, point.x);
      bottom = Math.max(bottom, point.y);
    }
    if (points.length === 0) return new PixelSelection({ x: 0, y: 0, w: 0, h: 0 }, new Uint8Array(0), 0);
    const box = { x: left, y: top, w: right - left + 1, h: bottom - top + 1 };
    // A few keys far apart would make a mask of their whole box: such a set stays a set of keys.
    if (box.w * box.h > Math.max(sparseBoxArea, points.length * 16)) return null;
    const bits = new Uint8Array(box.w * box.h);
    for (const { x, y } of points) bits[(y - top) * box.w + (x - left)] = 1;
    return new PixelSelection(box, bits);
  }

  /** The box the mask covers. */
  get box(): Rect {
    return { x: this.left, y: this.top, w: this.boxWidth, h: this.boxHeight };
  }

  /** The mask over the box; read only. */
  get mask(): Uint8Array {
    return this.bits;
  }

  override get size(): number {
    return this.count;
  }

  override has(key: string): boolean {
    const point = parsePixelKey(key);
    return point !== null && this.holds(point.x, point.y);
  }

  /** Whether the pixel (x, y) is selected. */
  holds(x: number, y: number): boolean {
    const column = x - this.left;
    const row = y - this.top;
    if (column < 0 || row < 0 || column >= this.boxWidth || row >= this.boxHeight) return false;
    return this.bits[row * this.boxWidth + column] !== 0;
  }

  override add(key: string): this {
    const point = parsePixelKey(key);
    if (!point) throw new Error(`not a pixel key: ${key}`);
    if (!this.holds(point.x, point.y)) {
      this.growTo(point.x, point.y);
      this.bits[(point.y - this.top) * this.boxWidth + (point.x - this.left)] = 1;
      this.count++;
      this.knownBounds = undefined;
    }
    return this;
  }

  override delete(key: string): boolean {
    const point = parsePixelKey(key);
    if (!point || !this.holds(point.x, point.y)) return false;
    this.bits[(point.y - this.top) * this.boxWidth + (point.x - this.left)] = 0;
    this.count--;
    this.knownBounds = undefined;
    return true;
  }

  override clear(): void {
    this.bits.fill(0);
    this.count = 0;
    this.knownBounds = null;
  }

  override forEach(visit: (value: string, key: string, set: Set<string>) => void, thisArg?: unknown): void {
    for (const key of this) visit.call(thisArg, key, key, this);
  }

  override *[Symbol.iterator](): SetIterator<string> {
    const { bits, boxWidth, boxHeight, left, top } = this;
    for (let row = 0; row < boxHeight; row++) {
      const rowStart = row * boxWidth;
      for (let column = 0; column < boxWidth; column++) {
        if (bits[rowStart + column] !== 0) yield `${left + column},${top + row}`;
      }
    }
  }

  override keys(): SetIterator<string> {
    return this[Symbol.iterator]();
  }

  override values(): SetIterator<string> {
    return this[Symbol.iterator]();
  }

  override *entries(): SetIterator<[string, string]> {
    for (const key of this) yield [key, key];
  }

  copy(): PixelSelection {
    return new PixelSelection(this.box, this.bits.slice(), this.count);
  }

  /**
   * The selected pixels on a width × height canvas as a mask of the canvas,
   * or null when none is on it. It is the selection's own mask when that
   * covers exactly the canvas: read only.
   */
  canvasMask(width: number, height: number): Uint8Array | null {
    if (this.left === 0 && this.top === 0 && this.boxWidth === width && this.boxHeight === height) {
      return this.count > 0 ? this.bits : null;
    }
    const mask = new Uint8Array(width * height);
    const fromColumn = Math.max(0, this.left);
    const toColumn = Math.min(width, this.left + this.boxWidth);
    const fromRow = Math.max(0, this.top);
    const toRow = Math.min(height, this.top + this.boxHeight);
    let any = false;
    for (let y = fromRow; y < toRow; y++) {
      const source = (y - this.top) * this.boxWidth - this.left;
      for (let x = fromColumn; x < toColumn; x++) {
        if (this.bits[source + x] !== 0) {
          mask[y * width + x] = 1;
          any = true;
        }
      }
    }
    return any ? mask : null;
  }

  /** The box of the selected pixels, or null for none. */
  bounds(): Rect | null {
    if (this.knownBounds === undefined) this.knownBounds = this.findBounds();
    return this.knownBounds && { ...this.knownBounds };
  }

  private findBounds(): Rect | null {
    let left = Infinity;
    let right = -1;
    let top = -1;
    let bottom = -1;
    const { bits, boxWidth, boxHeight } = this;
    for (let row = 0; row < boxHeight; row++) {
      const rowStart = row * boxWidth;
      let first = -1;
      for (let column = 0; column < boxWidth; column++) {
        if (bits[rowStart + column] !== 0) {
          first = column;
          break;
        }
      }
      if (first < 0) continue;
      if (top < 0) top = row;
      bottom = row;
      left = Math.min(left, first);
      for (let column = boxWidth - 1; column > right; column--) {
        if (bits[rowStart + column] !== 0) {
          right = column;
          break;
        }
      }
    }
    if (top < 0) return null;
    return { x: this.left + left, y: this.top + top, w: right - left + 1, h: bottom - top + 1 };
  }

  /** Makes the box reach (x, y), keeping what is selected. */
  private growTo(x: number, y: number): void {
    const empty = this.boxWidth === 0 || this.boxHeight === 0;
    const left = empty ? x : Math.min(this.left, x);
    const top = empty ? y : Math.min(this.top, y);
    const right = empty ? x : Math.max(this.left + this.boxWidth - 1, x);
    const bottom = empty ? y : Math.max(this.top + this.boxHeight - 1, y);
    const width = right - left + 1;
    const height = bottom - top + 1;
    if (left === this.left && top === this.top && width === this.boxWidth && height === this.boxHeight) return;
    const bits = new Uint8Array(width * height);
    for (let row = 0; row < this.boxHeight; row++) {
      const from = row * this.boxWidth;
      bits.set(this.bits.subarray(from, from + this.boxWidth), (row + this.top - top) * width + (this.left - left));
    }
    this.left = left;
    this.top = top;
    this.boxWidth = width;
    this.boxHeight = height;
    this.bits = bits;
  }
}

// Test frameworks and other code that compare sets look at the constructor: a selection is a set of keys like any other.
Object.defineProperty(PixelSelection.prototype, 'constructor', { value: Set, writable: true, configurable: true });

function countSelected(bits: Uint8Array): number {
  let count = 0;
  for (let i = 0; i < bits.length; i++) if (bits[i] !== 0) count++;
  return count;
}
