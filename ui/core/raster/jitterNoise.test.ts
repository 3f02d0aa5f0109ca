import { describe, expect, it } from 'vitest';
import { latticeHash, valueNoise } from './jitterNoise';

/** The hash worked out on unbounded integers cut to 32 bits after every step. */
function hashOnBigInts(x: number, y: number, seed: number): number {
  const word = (value: bigint) => BigInt.asUintN(32, value);
  let h = word(BigInt(x) * 0x27d4eb2dn) ^ word(BigInt(y) * 0x165667b1n) ^ word(BigInt(seed) * 0x9e3779b1n);
  h = word((h ^ (h >> 15n)) * 0x85ebca6bn);
  h = word((h ^ (h >> 13n)) * 0xc2b2ae35n);
  h ^= h >> 16n;
  return Number(h) / 2 ** 32;
}

describe('latticeHash', () => {
  it.each([
    [0, 0, 0],
    [1, 0, 0],
    [12, 34, 56],
    [-5, 7, -123456],
    [100000, -100000, 2 ** 31 - 1],
  ])('wraps every product to 32 bits at (%d, %d) with seed %d', (x, y, seed) => {
    const value = latticeHash(x, y, seed);
    expect(value).toBe(hashOnBigInts(x, y, seed));
    expect(value).toBeGreaterThanOrEqual(0);
    expect(value).toBeLessThan(1);
  });
});

describe('valueNoise', () => {
  it('takes the lattice hash, with more contrast, on a lattice point', () => {
    const h = latticeHash(2, 3, 9);
    expect(valueNoise(8, 6, 4, 2, 9)).toBeCloseTo(Math.min(0.999999, Math.max(0, 0.5 + (h - 0.5) * 1.4)), 12);
  });

  it('stays in range and changes smoothly inside a cell', () => {
    let previous = valueNoise(0, 0, 16, 16, 5);
    for (let x = 1; x < 64; x++) {
      const value = valueNoise(x, 0, 16, 16, 5);
      expect(value).toBeGreaterThanOrEqual(0);
      expect(value).toBeLessThanOrEqual(0.999999);
      expect(Math.abs(value - previous)).toBeLessThan(0.2);
      previous = value;
    }
  });
});
