import type { PaintEntry } from './paintEntries';

/**
 * With at least this many entries each group of pixels is filled from the
 * top entry down, stopping once every pixel of it has an index, so the
 * entries below are never read; with fewer, one entry after another over the
 * whole canvas is faster.
 */
const topDownFrom = 4;

/**
 * 0xff in each byte of a word of four indices whose index is set, without a
 * branch per pixel: adding 0x7f to the low seven bits of a byte carries into
 * its top bit exactly when one of them is set.
 */
function setBytes(indices: number): number {
  const setBits = (((indices & 0x7f7f7f7f) + 0x7f7f7f7f) | indices) & 0x80808080;
  return Math.imul(setBits >>> 7, 0xff);
}

/**
 * One entry after another: the first is copied whole (there is nothing below
 * it), each later one copies its set indices over what is there, four pixels
 * at a time.
 */
function copyEntries(out: Int32Array, pixelsOf: readonly Int32Array[]): void {
  if (pixelsOf.length > 0) out.set(pixelsOf[0]);
  for (const pixels of pixelsOf.slice(1)) {
    for (let at = 0; at < out.length; at++) {
      const indices = pixels[at];
      if (indices === 0) continue;
      const set = setBytes(indices);
      out[at] = (indices & set) | (out[at] & ~set);
    }
  }
}

/** Four pixels at a time, from the top entry down, until each of the four has its index. */
function fillTopDown(out: Int32Array, pixelsOf: readonly Int32Array[]): void {
  for (let at = 0; at < out.length; at++) {
    let indices = 0;
    let missing = -1;
    for (let entry = pixelsOf.length - 1; entry >= 0; entry--) {
      const above = pixelsOf[entry][at];
      if (above === 0) continue;
      const taken = setBytes(above) & missing;
      indices |= above & taken;
      missing &= ~taken;
      if (missing === 0) break;
    }
    out[at] = indices;
  }
}

/**
 * The topmost non-zero index per pixel over the entries; opacity plays no part. Written into
 * `into` when given (a buffer of `size` bytes used again frame after frame), else a new buffer.
 */
export function flattenEntries(entries: readonly PaintEntry[], size: number, into?: Uint8Array): Uint8Array {
  if (into !== undefined && into.length !== size) throw new Error(`flattening ${size} pixels into a buffer of ${into.length}`);
  const out = into ?? new Uint8Array(size);
  if (into !== undefined) out.fill(0);
  // Whole words of four pixels; the last size % 4 pixels are done one by one.
  const wordCount = size >> 2;
  const buffers = entries.map(({ pixels }) => {
    // A buffer shorter than the canvas paints nothing past its end; one that
    // does not start on a word boundary is copied so that it can be read by words.
    if (pixels.length >= size && pixels.byteOffset % 4 === 0) return pixels;
    const copy = new Uint8Array(size);
    copy.set(pixels.subarray(0, size));
    return copy;
  });
  const pixelsOf = buffers.map((pixels) => new Int32Array(pixels.buffer, pixels.byteOffset, wordCount));
  const outWords = new Int32Array(out.buffer, 0, wordCount);
  if (entries.length >= topDownFrom) fillTopDown(outWords, pixelsOf);
  else copyEntries(outWords, pixelsOf);
  for (let i = wordCount * 4; i < size; i++) {
    for (const pixels of buffers) if (pixels[i]) out[i] = pixels[i];
  }
  return out;
}
