/*
 * The noise behind warp jitter. Every step works on 32-bit words (Math.imul
 * for wrapping multiplication, >>> for logical shifts), so the same inputs
 * give the same picture on every run and platform.
 */

/** A hash of a lattice point and a seed, as a real in [0, 1). */
export function latticeHash(x: number, y: number, seed: number): number {
  let h = Math.imul(x, 0x27d4eb2d) ^ Math.imul(y, 0x165667b1) ^ Math.imul(seed, 0x9e3779b1);
  h = Math.imul(h ^ (h >>> 15), 0x85ebca6b);
  h = Math.imul(h ^ (h >>> 13), 0xc2b2ae35);
  h ^= h >>> 16;
  return (h >>> 0) / 4294967296;
}

function smoothstep(t: number): number {
  return t * t * (3 - 2 * t);
}

/**
 * Smoothly interpolated lattice noise over cells of the given size, its
 * contrast raised by 1.4 around the middle, in [0, 0.999999].
 */
export function valueNoise(x: number, y: number, cellWidth: number, cellHeight: number, seed: number): number {
  const a = x / cellWidth;
  const b = y / cellHeight;
  const i = Math.floor(a);
  const j = Math.floor(b);
  const fx = smoothstep(a - i);
  const fy = smoothstep(b - j);
  const h00 = latticeHash(i, j, seed);
  const h10 = latticeHash(i + 1, j, seed);
  const h01 = latticeHash(i, j + 1, seed);
  const h11 = latticeHash(i + 1, j + 1, seed);
  const top = h00 + (h10 - h00) * fx;
  const bottom = h01 + (h11 - h01) * fx;
  const v = top + (bottom - top) * fy;
  return Math.min(0.999999, Math.max(0, 0.5 + (v - 0.5) * 1.4));
}
