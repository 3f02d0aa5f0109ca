import { describe, expect, it } from 'vitest';
import { detectPixelScale } from './detectPixelScale';
import { guessImportIntent } from './guessImportIntent';

/** A side × side picture of block × block squares, each a colour of its own (from a small set of `colors`). */
function blocks(side: number, block: number, colors = 1000): Uint8Array {
  const rgba = new Uint8Array(side * side * 4);
  for (let y = 0; y < side; y++) {
    for (let x = 0; x < side; x++) {
      const tone = ((Math.floor(y / block) * 31 + Math.floor(x / block) * 7) % colors) + 1;
      rgba.set([tone & 255, tone >> 8, 99, 255], (y * side + x) * 4);
    }
  }
  return rgba;
}

/** Seeded noise: no two neighbouring pixels agree. */
function noise(width: number, height: number, seed = 7): Uint8Array {
  const rgba = new Uint8Array(width * height * 4);
  let state = seed;
  for (let i = 0; i < rgba.length; i++) {
    state = (state * 1103515245 + 12345) >>> 0;
    rgba[i] = i % 4 === 3 ? 255 : state >>> 24;
  }
  return rgba;
}

/** width × height with the first `colors` pixels distinct and the rest repeating the last of them; slot 0 may be transparent. */
function withColors(width: number, height: number, colors: number, transparentFirst = false): Uint8Array {
  const rgba = new Uint8Array(width * height * 4);
  for (let i = 0; i < width * height; i++) {
    const tone = Math.min(i, colors - 1);
    rgba.set(transparentFirst && tone === 0 ? [5, 5, 5, 0] : [tone, 3, 4, 255], i * 4);
  }
  return rgba;
}

describe('detectPixelScale', () => {
  it.each([
    ['64 × 64 of 8 × 8 blocks: 10 does not divide 64, 8 does', 64, 8, 8],
    ['64 × 64 of 4 × 4 blocks', 64, 4, 4],
    ['16 × 16 of 2 × 2 blocks shrinks to 8 × 8', 16, 2, 2],
    ['12 × 12 of 2 × 2 blocks would shrink below 8 × 8', 12, 2, 1],
    ['80 × 80 of 10 × 10 blocks', 80, 10, 10],
    ['64 × 64 of single pixels', 64, 1, 1],
  ])('%s', (_case, side, block, expected) => {
    expect(detectPixelScale(blocks(side, block), side, side)).toBe(expected);
  });

  it('finds no scale in a noisy photo, nor in art with one stray pixel', () => {
    expect(detectPixelScale(noise(64, 64), 64, 64)).toBe(1);
    const art = blocks(64, 8);
    art[(13 * 64 + 21) * 4] ^= 1;
    expect(detectPixelScale(art, 64, 64)).toBe(1);
  });

  it('compares all four channels, alpha included, and reads a buffer that starts inside a larger one', () => {
    const art = blocks(16, 2);
    art[3] = 254;
    expect(detectPixelScale(art, 16, 16)).toBe(1);
    const shifted = new Uint8Array(16 * 16 * 4 + 1);
    shifted.set(blocks(16, 2), 1);
    expect(detectPixelScale(shifted.subarray(1), 16, 16)).toBe(2);
  });
});

describe('guessImportIntent', () => {
  it.each([
    ['upscaled art', blocks(64, 8), 64, 64, 'edit'],
    ['a noisy photo', noise(200, 150), 200, 150, 'reference'],
    ['a wide picture of 3 colours', withColors(600, 40, 3), 600, 40, 'reference'],
    ['100 × 100 with 65 colours', withColors(100, 100, 65), 100, 100, 'reference'],
    ['100 × 100 with 64 colours, one of them transparent', withColors(100, 100, 64, true), 100, 100, 'edit'],
    ['a small flat sprite', withColors(30, 20, 12), 30, 20, 'edit'],
  ])('%s is taken as %s', (_case, rgba, width, height, expected) => {
    expect(guessImportIntent(rgba, width, height)).toBe(expected);
  });
});
