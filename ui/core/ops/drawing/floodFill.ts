import type { TileMode } from '../../document/document';
import { wrapsX, wrapsY } from '../../raster/tileMode';
import { skipPixel, type Ink } from './ditherInk';

/** The seed stack with twice the room, its seeds kept. */
function grownSeeds(seeds: Int32Array): Int32Array {
  const grown = new Int32Array(2 * seeds.length);
  grown.set(seeds);
  return grown;
}

// The pixels a flood has taken, one buffer shared by every flood: a new one per fill paid for collecting it.
let takenScratch = new Uint8Array(0);

/** The taken marks for a flood, cleared: masked-out pixels start as taken, so that the walk tests one byte less per pixel. */
function clearedTaken(size: number, mask: Uint8Array | null | undefined): Uint8Array {
  if (takenScratch.length !== size) takenScratch = new Uint8Array(size);
  if (!mask) takenScratch.fill(0);
  else for (let i = 0; i < size; i++) takenScratch[i] = mask[i] === 0 ? 1 : 0;
  return takenScratch;
}

/**
 * The pixels with the 4-connected region of the seed filled: the pixels
 * whose sample value equals the seed's, within the mask, reaching across an
 * edge on a wrapping axis. Each region pixel gets the ink's value there (a
 * skip leaves it), else the slot. The sample is only read, so several floods
 * over the same sample each see it as it was. A masked-out seed changes nothing.
 */
export function floodFill(
  pixels: Uint8Array,
  sample: Uint8Array,
  width: number,
  height: number,
  x: number,
  y: number,
  slot: number,
  mask?: Uint8Array | null,
  ink?: Ink | null,
  tileMode?: TileMode | null,
): Uint8Array {
  const out = pixels.slice();
  floodFillInto(out, sample, width, height, x, y, slot, mask, ink, tileMode);
  return out;
}

/**
 * `floodFill` written into `out` itself, which must not be the sample.
 *
 * The region is taken a row span at a time: a span grows left and right from
 * a seed pixel (round the row on a wrapping x axis), and the first pixel of
 * every run of open pixels above and below it becomes a new seed. Each pixel
 * is read a few times at most and nothing is allocated per pixel.
 */
export function floodFillInto(
  out: Uint8Array,
  sample: Uint8Array,
  width: number,
  height: number,
  x: number,
  y: number,
  slot: number,
  mask?: Uint8Array | null,
  ink?: Ink | null,
  tileMode?: TileMode | null,
): void {
  const seed = y * width + x;
  if (mask && mask[seed] === 0) return;
  const target = sample[seed];
  const wrapX = wrapsX(tileMode);
  const wrapY = wrapsY(tileMode);
  const taken = clearedTaken(width * height, mask);
  let seeds: Int32Array = new Int32Array(Math.max(64, 2 * width));
  let seedCount = 0;
  seeds[seedCount++] = seed;
  while (seedCount > 0) {
    const at = seeds[--seedCount];
    if (taken[at]) continue;
    const row = (at / width) | 0;
    const rowStart = row * width;
    const rowEnd = rowStart + width;
    taken[at] = 1;
    // The span: `length` pixels from `left`, going on from the row's start
    // past its end when x wraps.
    let left = at;
    let right = at;
    let length = 1;
    while (length < width) {
      const next = left > rowStart ? left - 1 : wrapX ? rowEnd - 1 : -1;
      if (next < 0 || taken[next] !== 0 || sample[next] !== target) break;
      taken[next] = 1;
      left = next;
      length++;
    }
    while (length < width) {
      const next = right < rowEnd - 1 ? right + 1 : wrapX ? rowStart : -1;
      if (next < 0 || taken[next] !== 0 || sample[next] !== target) break;
      taken[next] = 1;
      right = next;
      length++;
    }
    const firstEnd = Math.min(rowEnd, left + length);
    if (ink) {
      for (let k = 0, pixel = left; k < length; k++, pixel = pixel + 1 === rowEnd ? rowStart : pixel + 1) {
        const value = ink(pixel - rowStart, row);
        if (value !== skipPixel) out[pixel] = value;
      }
    } else {
      out.fill(slot, left, firstEnd);
      out.fill(slot, rowStart, rowStart + length - (firstEnd - left));
    }
    for (let step = -1; step <= 1; step += 2) {
      let nextRow = row + step;
      if (nextRow < 0 || nextRow >= height) {
        if (!wrapY) continue;
        nextRow = nextRow < 0 ? height - 1 : 0;
      }
      const shift = (nextRow - row) * width;
      let running = false;
      for (let k = 0, pixel = left + shift; k < length; k++) {
        const isOpen = taken[pixel] === 0 && sample[pixel] === target;
        if (isOpen && !running) {
          if (seedCount === seeds.length) seeds = grownSeeds(seeds);
          seeds[seedCount++] = pixel;
        }
        running = isOpen;
        pixel = pixel + 1 === rowEnd + shift ? rowStart + shift : pixel + 1;
      }
    }
  }
}
