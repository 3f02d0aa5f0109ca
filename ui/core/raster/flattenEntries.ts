import type { PaintEntry } from './paintEntries';

/** The topmost non-zero index per pixel over the entries; opacity plays no part. */
export function flattenEntries(entries: readonly PaintEntry[], size: number): Uint8Array {
  const out = new Uint8Array(size);
  for (const { pixels } of entries) {
    for (let i = 0; i < size; i++) {
      const index = pixels[i];
      // A cel shorter than the canvas paints nothing past its end.
      if (index) out[i] = index;
    }
  }
  return out;
}
