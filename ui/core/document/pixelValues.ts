import type { PixelRuns } from './pixelRuns';

/**
 * The values a buffer holds at the indices of a set of runs, in order: one
 * number when they are all the same (a fill, an erase, a stroke in one
 * colour, or what such an edit painted over on an empty cel), else one byte
 * each.
 */
export type PixelValues = number | Uint8Array;

/** Runs shorter than this are copied value by value: a sub-array per run costs more than it saves. */
const shortRun = 16;

/** Whether the bytes from `start` to `end` (excluded) all equal `value`; four at a time where the buffer allows. */
function spanEquals(pixels: Uint8Array, start: number, end: number, value: number): boolean {
  let i = start;
  const offset = pixels.byteOffset;
  for (; i < end && ((offset + i) & 3) !== 0; i++) if (pixels[i] !== value) return false;
  const wordEnd = i + ((end - i) & ~3);
  if (wordEnd - i >= 64) {
    const words = new Uint32Array(pixels.buffer, offset + i, (wordEnd - i) >> 2);
    const word = (value * 0x01010101) >>> 0;
    for (let w = 0; w < words.length; w++) if (words[w] !== word) return false;
    i = wordEnd;
  }
  for (; i < end; i++) if (pixels[i] !== value) return false;
  return true;
}

/** Whether every value inside the runs equals `value`. */
function allEqual(pixels: Uint8Array, runs: PixelRuns, value: number): boolean {
  let equal = true;
  runs.forEachRun((start, length) => {
    if (equal && !spanEquals(pixels, start, start + length, value)) equal = false;
  });
  return equal;
}

/** The buffer's values at the runs. */
export function readPixelValues(pixels: Uint8Array, runs: PixelRuns): PixelValues {
  let first = -1;
  runs.forEachRun((start) => {
    if (first < 0) first = pixels[start];
  });
  if (first < 0 || allEqual(pixels, runs, first)) return Math.max(first, 0);
  const values = new Uint8Array(runs.count);
  let k = 0;
  runs.forEachRun((start, length) => {
    if (length < shortRun) for (let i = start; i < start + length; i++) values[k++] = pixels[i];
    else {
      values.set(pixels.subarray(start, start + length), k);
      k += length;
    }
  });
  return values;
}

/** Writes the values into the buffer at the runs. */
export function writePixelValues(pixels: Uint8Array, runs: PixelRuns, values: PixelValues): void {
  if (typeof values === 'number') {
    runs.forEachRun((start, length) => {
      if (length < shortRun) for (let i = start; i < start + length; i++) pixels[i] = values;
      else pixels.fill(values, start, start + length);
    });
    return;
  }
  let k = 0;
  runs.forEachRun((start, length) => {
    if (length < shortRun) for (let i = start; i < start + length; i++) pixels[i] = values[k++];
    else {
      pixels.set(values.subarray(k, k + length), start);
      k += length;
    }
  });
}

/** The values of a list, one per index, as the compact form: a single number when they are all the same. */
export function compactPixelValues(values: ArrayLike<number>): PixelValues {
  if (values.length === 0) return 0;
  const first = values[0];
  for (let i = 1; i < values.length; i++) {
    if (values[i] === first) continue;
    // A view into a larger buffer is copied, so that the step does not keep the whole buffer alive.
    const own = values instanceof Uint8Array && values.byteLength === values.buffer.byteLength;
    return own ? values : Uint8Array.from(values);
  }
  return first;
}

/** Bytes the values keep. */
export function pixelValuesBytes(values: PixelValues | undefined): number {
  return values instanceof Uint8Array ? values.length : 0;
}
