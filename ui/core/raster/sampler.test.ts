import { describe, expect, it } from 'vitest';
import type { Jitter } from '../document/deformer';
import { createSampler } from './sampler';
import { upscale8x, upscale8xWindow } from './upscale8x';
import { createUpscale8xTiles } from './upscale8xTiles';

/** A reproducible picture of a few indices with plenty of edges for Scale2x to round. */
function noisyPicture(width: number, height: number, seed: number): Uint8Array {
  let state = seed;
  return Uint8Array.from({ length: width * height }, () => {
    state = (Math.imul(state, 1103515245) + 12345) >>> 0;
    return (state >>> 16) % 3;
  });
}

/** Every sample of a grid of positions between and on pixel edges, slightly past the canvas too. */
function sampleAll(read: (x: number, y: number, px: number, py: number) => number, width: number, height: number) {
  const values: number[] = [];
  for (let py = -2; py < height * 3 + 2; py++) {
    for (let px = -2; px < width * 3 + 2; px++) values.push(read(px / 3, py / 3, px, py));
  }
  return values;
}

describe('upscale8xWindow', () => {
  const width = 13;
  const height = 9;
  const pixels = noisyPicture(width, height, 1);
  const whole = upscale8x(pixels, width, height);

  it.each([
    [0, 0, 13, 9],
    [0, 0, 4, 4],
    [5, 3, 3, 2],
    [9, 5, 4, 4],
    [6, 0, 1, 9],
  ])('matches the whole upscale over the window (%d, %d, %d, %d)', (x, y, w, h) => {
    const window = upscale8xWindow(pixels, width, height, x, y, w, h);
    for (let row = 0; row < h * 8; row++) {
      const from = (y * 8 + row) * width * 8 + x * 8;
      const expected = Array.from(whole.subarray(from, from + w * 8));
      expect(Array.from(window.subarray(row * w * 8, (row + 1) * w * 8))).toEqual(expected);
    }
  });
});

describe('createUpscale8xTiles', () => {
  it('reads every pixel of the whole upscale, however few tiles it keeps', () => {
    const width = 11;
    const height = 7;
    const pixels = noisyPicture(width, height, 2);
    const whole = upscale8x(pixels, width, height);
    const tiles = createUpscale8xTiles(pixels, width, height, { tileSize: 3, maxTiles: 2 });
    // Columns first, so that tiles keep being dropped and made again.
    for (let x = -1; x <= width * 8; x++) {
      for (let y = -1; y <= height * 8; y++) {
        const inside = x >= 0 && y >= 0 && x < width * 8 && y < height * 8;
        expect(tiles.at(x, y)).toBe(inside ? whole[y * width * 8 + x] : 0);
      }
    }
  });
});

describe('createSampler', () => {
  const width = 6;
  const height = 5;
  const pixels = noisyPicture(width, height, 3);

  it('reads the pixel under a position and 0 off the source', () => {
    const sampler = createSampler(pixels, width, height);
    expect(sampler.nearest(2.9, 1.1, 0, 0)).toBe(pixels[1 * width + 2]);
    expect(sampler.nearest(-0.01, 1, 0, 0)).toBe(0);
    expect(sampler.nearest(6, 1, 0, 0)).toBe(0);
    expect(sampler.nearest(Number.NaN, 1, 0, 0)).toBe(0);
    expect(sampler.smooth(1, Number.NaN, 0, 0)).toBe(0);
  });

  it('reads the 8× picture for smooth samples', () => {
    const whole = upscale8x(pixels, width, height);
    const sampler = createSampler(pixels, width, height);
    expect(sampler.smooth(2.3, 1.9, 0, 0)).toBe(whole[15 * width * 8 + 18]);
    expect(sampler.smooth(5.99, 4.99, 0, 0)).toBe(whole[whole.length - 1]);
    expect(sampler.smooth(6, 0, 0, 0)).toBe(0);
  });

  it('changes nothing with a jitter of strength 0', () => {
    const plain = createSampler(pixels, width, height);
    const still = createSampler(pixels, width, height, { strength: 0, seed: 4, target: 'all' });
    expect(sampleAll(still.smooth, width, height)).toEqual(sampleAll(plain.smooth, width, height));
  });

  it('moves positions deterministically under an active jitter', () => {
    const jitter: Jitter = { strength: 1, seed: 4, target: 'all' };
    const plain = sampleAll(createSampler(pixels, width, height).nearest, width, height);
    const first = sampleAll(createSampler(pixels, width, height, jitter).nearest, width, height);
    expect(first).not.toEqual(plain);
    expect(sampleAll(createSampler(pixels, width, height, jitter).nearest, width, height)).toEqual(first);
  });

  it('keeps flat areas still when only texture may move', () => {
    // A flat 5 × 4 blob of one colour: 20 pixels, too large to count as texture.
    const blob = new Uint8Array(7 * 6);
    for (let y = 1; y < 5; y++) blob.fill(2, y * 7 + 1, y * 7 + 6);
    const plain = createSampler(blob, 7, 6);
    const texture = createSampler(blob, 7, 6, { strength: 1, seed: 1, target: 'texture' });
    expect(sampleAll(texture.nearest, 7, 6)).toEqual(sampleAll(plain.nearest, 7, 6));
  });

  it('keeps outlines still but roughens the inside for noOutline', () => {
    // A 6 × 6 block, inside striped so that moving positions shows.
    const size = 8;
    const block = new Uint8Array(size * size);
    for (let y = 1; y < 7; y++) for (let x = 1; x < 7; x++) block[y * size + x] = x % 2 ? 3 : 4;
    const plain = createSampler(block, size, size);
    const rough = createSampler(block, size, size, { strength: 1, seed: 2, target: 'noOutline', grain: 0 });
    let moved = 0;
    for (let py = 0; py < 64; py++) {
      for (let px = 0; px < 64; px++) {
        const x = px / 8;
        const y = py / 8;
        const onOutline = Math.floor(x) <= 1 || Math.floor(x) >= 6 || Math.floor(y) <= 1 || Math.floor(y) >= 6;
        const same = rough.nearest(x, y, px, py) === plain.nearest(x, y, px, py);
        if (onOutline) expect(same).toBe(true);
        else if (!same) moved++;
      }
    }
    expect(moved).toBeGreaterThan(0);
  });

  it('shifts x by one amount along a whole output row with grain 0', () => {
    // Columns alternate, so a position on a column border shows the sign of its x offset.
    const stripes = Uint8Array.from({ length: 64 * 64 }, (_, i) => (i % 64) % 2 + 1);
    const sampler = createSampler(stripes, 64, 64, { strength: 1, seed: 11, target: 'all', grain: 0 });
    const seen = new Set<number>();
    for (let py = 0; py < 64; py++) {
      const row = new Set(Array.from({ length: 64 }, (_, px) => sampler.nearest(31, 31.5, px, py)));
      expect(row.size).toBe(1);
      seen.add([...row][0]);
    }
    expect(seen.size).toBe(2);
  });
});
