import type { PixelRuns } from './pixelRuns';

/**
 * Values of at most 16 distinct slots, each kept as its place in `table` in
 * `bits` bits (1, 2 or 4), lowest bits first: the few colours a piece of
 * pixel art holds take a quarter or less of a byte each.
 */
export interface PackedPixelValues {
  table: Uint8Array;
  bits: 1 | 2 | 4;
  data: Uint8Array;
}

/**
 * The values a buffer holds at the indices of a set of runs, in order: one
 * number when they are all the same (a fill, an erase, a stroke in one
 * colour, or what such an edit painted over on an empty cel), packed when
 * they are few distinct slots, else one byte each.
 */
export type PixelValues = number | PackedPixelValues | Uint8Array;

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

/** How values of `bits` bits sit in bytes: log2 of how many to a byte, and the mask of a value's place in its byte. */
function packing(bits: 1 | 2 | 4): { perByteLog: number; within: number } {
  const perByteLog = bits === 1 ? 3 : bits === 2 ? 2 : 1;
  return { perByteLog, within: (1 << perByteLog) - 1 };
}

/** The values one byte each, in the smallest form that holds them exactly. */
function packedForm(values: Uint8Array): PixelValues {
  if (values.length === 0) return 0;
  const place = new Uint8Array(256);
  const seen = new Uint8Array(256);
  const table: number[] = [];
  for (let i = 0; i < values.length; i++) {
    const value = values[i];
    if (seen[value] !== 0) continue;
    if (table.length === 16) return values;
    seen[value] = 1;
    place[value] = table.length;
    table.push(value);
  }
  if (table.length === 1) return table[0];
  const bits = table.length <= 2 ? 1 : table.length <= 4 ? 2 : 4;
  const { perByteLog, within } = packing(bits);
  const data = new Uint8Array((values.length + within) >> perByteLog);
  // Each byte is put together from its values at once and stored once.
  const whole = values.length >> perByteLog;
  let i = 0;
  if (bits === 4) {
    for (let b = 0; b < whole; b++, i += 2) data[b] = place[values[i]] | (place[values[i + 1]] << 4);
  } else if (bits === 2) {
    for (let b = 0; b < whole; b++, i += 4) {
      data[b] = place[values[i]] | (place[values[i + 1]] << 2) | (place[values[i + 2]] << 4) | (place[values[i + 3]] << 6);
    }
  } else {
    for (let b = 0; b < whole; b++, i += 8) {
      data[b] =
        place[values[i]] |
        (place[values[i + 1]] << 1) |
        (place[values[i + 2]] << 2) |
        (place[values[i + 3]] << 3) |
        (place[values[i + 4]] << 4) |
        (place[values[i + 5]] << 5) |
        (place[values[i + 6]] << 6) |
        (place[values[i + 7]] << 7);
    }
  }
  for (let shift = 0; i < values.length; i++, shift += bits) data[whole] |= place[values[i]] << shift;
  return { table: Uint8Array.from(table), bits, data };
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
  return packedForm(values);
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
  if (values instanceof Uint8Array) {
    runs.forEachRun((start, length) => {
      if (length < shortRun) for (let i = start; i < start + length; i++) pixels[i] = values[k++];
      else {
        pixels.set(values.subarray(k, k + length), start);
        k += length;
      }
    });
    return;
  }
  const { table, bits, data } = values;
  const { perByteLog, within } = packing(bits);
  const valueMask = (1 << bits) - 1;
  runs.forEachRun((start, length) => {
    for (let i = start; i < start + length; i++, k++) {
      pixels[i] = table[(data[k >> perByteLog] >> ((k & within) * bits)) & valueMask];
    }
  });
}

/** The values of a list, one per index, in the compact form; never the list itself. */
export function compactPixelValues(values: ArrayLike<number>): PixelValues {
  const compact = packedForm(values instanceof Uint8Array ? values : Uint8Array.from(values));
  return compact === values ? (values as Uint8Array).slice() : compact;
}

/** Bytes the values keep. */
export function pixelValuesBytes(values: PixelValues | undefined): number {
  if (values === undefined || typeof values === 'number') return 0;
  return values instanceof Uint8Array ? values.length : values.data.length + values.table.length;
}
