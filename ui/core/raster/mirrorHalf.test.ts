import { describe, expect, it } from 'vitest';
import { mirrorHalfPixels } from './mirrorHalf';

/** A 16 × 1 row whose pixel x holds x + 1. */
const row = Uint8Array.from({ length: 16 }, (_, x) => x + 1);

describe('mirrorHalfPixels', () => {
  it('folds the left half onto the right across an axis between columns', () => {
    const out = mirrorHalfPixels(row, 16, 1, { ax2: 16, by2: 0 }, 'l2r');
    expect(Array.from(out)).toEqual([1, 2, 3, 4, 5, 6, 7, 8, 8, 7, 6, 5, 4, 3, 2, 1]);
  });

  it('keeps the column the axis runs through', () => {
    const out = mirrorHalfPixels(row, 16, 1, { ax2: 15, by2: 0 }, 'l2r');
    expect(out[7]).toBe(8);
    expect(out[8]).toBe(7);
    expect(out[14]).toBe(1);
    expect(out[15]).toBe(16);
  });

  it('folds right onto left, transparent pixels included', () => {
    const pixels = Uint8Array.from([1, 2, 0, 4]);
    expect(Array.from(mirrorHalfPixels(pixels, 4, 1, { ax2: 4, by2: 0 }, 'r2l'))).toEqual([4, 0, 0, 4]);
  });

  it('folds whole rows', () => {
    // 2 × 3, rows 1-1, 2-2, 3-3, axis through the middle row.
    const pixels = Uint8Array.from([1, 1, 2, 2, 3, 3]);
    expect(Array.from(mirrorHalfPixels(pixels, 2, 3, { ax2: 0, by2: 3 }, 't2b'))).toEqual([1, 1, 2, 2, 1, 1]);
    expect(Array.from(mirrorHalfPixels(pixels, 2, 3, { ax2: 0, by2: 3 }, 'b2t'))).toEqual([3, 3, 2, 2, 3, 3]);
  });
});
