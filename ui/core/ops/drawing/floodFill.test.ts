import { describe, expect, it } from 'vitest';
import type { TileMode } from '../../document/document';
import { ditherPatterns, ditherTileHit } from '../../raster/ditherPatterns';
import { integerStream } from '../../raster/pointFixtures';
import { wrappedPixelIndex } from '../../raster/tileWrap';
import { skipPixel, type Ink } from './ditherInk';
import { floodFill } from './floodFill';

/** One flood: its pictures, seed, slot and options, as floodFill takes them. */
interface FillCase {
  pixels: Uint8Array;
  sample: Uint8Array;
  width: number;
  height: number;
  x: number;
  y: number;
  slot: number;
  mask: Uint8Array | null;
  ink: Ink | null;
  tileMode: TileMode | null;
}

/**
 * The flood fill as plainly as it can be written: one pixel at a time, each
 * neighbour found through the wrapping index function. The fast fill must
 * give exactly its pixels.
 */
function plainFloodFill({ pixels, sample, width, height, x, y, slot, mask, ink, tileMode }: FillCase): Uint8Array {
  const out = pixels.slice();
  const seed = y * width + x;
  if (mask && mask[seed] === 0) return out;
  const visited = new Uint8Array(width * height);
  const stack = [seed];
  visited[seed] = 1;
  while (stack.length > 0) {
    const at = stack.pop() as number;
    const px = at % width;
    const py = (at - px) / width;
    const value = ink ? ink(px, py) : slot;
    if (value !== skipPixel) out[at] = value;
    for (const [nx, ny] of [
      [px + 1, py],
      [px - 1, py],
      [px, py + 1],
      [px, py - 1],
    ]) {
      const next = wrappedPixelIndex(nx, ny, width, height, tileMode);
      if (next < 0 || visited[next] || sample[next] !== sample[seed] || (mask && mask[next] === 0)) continue;
      visited[next] = 1;
      stack.push(next);
    }
  }
  return out;
}

/** Bytes in 0..values − 1, in blobs as often as in noise, so regions both wind and break up. */
function randomBytes(next: (low: number, high: number) => number, count: number, width: number, values: number) {
  const bytes = new Uint8Array(count);
  const blobby = next(0, 1) === 1;
  for (let i = 0; i < count; i++) {
    const x = i % width;
    const y = Math.floor(i / width);
    bytes[i] = blobby ? ((x >> next(0, 2)) * 7 + (y >> next(0, 2)) * 3 + next(0, 4)) % values : next(0, values - 1);
  }
  return bytes;
}

const tileModes: (TileMode | null)[] = [null, 'x', 'y', 'both'];

describe('floodFill', () => {
  it('fills exactly the plain fill’s pixels over random pictures, masks, inks and wraps', () => {
    const next = integerStream(2027);
    const d14 = ditherPatterns.get('d14')!;
    for (let n = 0; n < 3000; n++) {
      const width = next(1, n % 5 === 0 ? 3 : 24);
      const height = next(1, n % 7 === 0 ? 3 : 24);
      const count = width * height;
      const sample = randomBytes(next, count, width, next(1, 4));
      // Half the time the fill writes over the sample itself, as a plain fill on a cel does.
      const pixels = next(0, 1) === 0 ? sample : randomBytes(next, count, width, 6);
      // A mask with holes in about one pixel of five, in blobs or noise.
      const mask = next(0, 2) === 0 ? randomBytes(next, count, width, 5).map((value) => (value === 0 ? 0 : 1)) : null;
      const inks: (Ink | null)[] = [
        null,
        (x, y) => (ditherTileHit(d14, x, y) ? 5 : skipPixel),
        (x, y) => (x * 3 + y) % 4,
      ];
      const ink = inks[next(0, 2)];
      const tileMode = tileModes[next(0, 3)];
      const x = next(0, width - 1);
      const y = next(0, height - 1);
      const slot = next(0, 9);
      const expected = plainFloodFill({ pixels, sample, width, height, x, y, slot, mask, ink, tileMode });
      const actual = floodFill(pixels, sample, width, height, x, y, slot, mask, ink, tileMode);
      expect({ n, pixels: Array.from(actual) }).toEqual({ n, pixels: Array.from(expected) });
    }
    // Thousands of plain fills one pixel at a time: slow on a busy machine, not stuck.
  }, 30_000);

  it('leaves the sample and the input pixels untouched', () => {
    const sample = Uint8Array.of(0, 0, 1, 0);
    const pixels = Uint8Array.of(3, 3, 3, 3);
    expect(Array.from(floodFill(pixels, sample, 2, 2, 0, 0, 7))).toEqual([7, 7, 3, 7]);
    expect(Array.from(sample)).toEqual([0, 0, 1, 0]);
    expect(Array.from(pixels)).toEqual([3, 3, 3, 3]);
  });
});
