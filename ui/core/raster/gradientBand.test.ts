import { describe, expect, it } from 'vitest';
import { gradientBandAt } from './gradientBand';

const bandsOfColumn = (x: number, n: number, solid: boolean) =>
  new Set(Array.from({ length: 8 }, (_, y) => gradientBandAt(x, y, { x: 0, y: 0 }, { x: 7, y: 0 }, n, solid)));

describe('gradientBandAt', () => {
  it('keeps the ends of a two-band axis pure and mixes the middle by the Bayer threshold', () => {
    expect([0, 1].map((x) => [...bandsOfColumn(x, 2, false)])).toEqual([[0], [0]]);
    expect([6, 7].map((x) => [...bandsOfColumn(x, 2, false)])).toEqual([[1], [1]]);
    // Columns 2 and 5 lie only 1/14 from a band edge, below every threshold of their Bayer column.
    expect([2, 5].map((x) => [...bandsOfColumn(x, 2, false)])).toEqual([[0], [1]]);
    for (const x of [3, 4]) expect(bandsOfColumn(x, 2, false)).toEqual(new Set([0, 1]));
  });

  it('changes band in one hard step at the middle when solid', () => {
    expect(Array.from({ length: 8 }, (_, x) => [...bandsOfColumn(x, 2, true)])).toEqual([
      [0], [0], [0], [0], [1], [1], [1], [1],
    ]);
  });

  it('mixes only neighbouring bands and clamps pixels beyond the ends', () => {
    const from = { x: 2, y: 1 };
    const to = { x: 9, y: 5 };
    for (let y = -3; y < 10; y++) {
      for (let x = -3; x < 14; x++) {
        const band = gradientBandAt(x, y, from, to, 4, false);
        const solid = gradientBandAt(x, y, from, to, 4, true);
        expect(band).toBeGreaterThanOrEqual(0);
        expect(band).toBeLessThanOrEqual(3);
        expect(Math.abs(band - solid)).toBeLessThanOrEqual(1);
      }
    }
    expect(gradientBandAt(-50, 0, from, to, 4, false)).toBe(0);
    expect(gradientBandAt(50, 40, from, to, 4, false)).toBe(3);
  });

  it('projects pixels on the axis, so a vertical gradient is the same along each row', () => {
    const from = { x: 0, y: 0 };
    const to = { x: 0, y: 15 };
    for (let y = 0; y < 16; y += 4) {
      const row = Array.from({ length: 4 }, (_, x) => gradientBandAt(x + 8, y, from, to, 3, true));
      expect(new Set(row).size).toBe(1);
    }
  });
});
