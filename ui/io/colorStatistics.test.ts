import { describe, expect, it } from 'vitest';
import { packRgba } from '../core/document/color';
import { countColors, countColorsUpTo } from './colorStatistics';
import { extractPalette } from './extractPalette';
import { medianCut } from './medianCut';

/** Pixels listed as [r, g, b, a, how many]. */
function picture(runs: readonly (readonly number[])[]): Uint8Array {
  return Uint8Array.from(runs.flatMap(([r, g, b, a, count]) => Array.from({ length: count }, () => [r, g, b, a]).flat()));
}

/** Four heavily used colours among 60 colours used once each. */
function dominantAndRare(): { rgba: Uint8Array; dominant: number[] } {
  const dominant = [
    [20, 20, 30],
    [200, 40, 40],
    [40, 180, 60],
    [230, 230, 210],
  ];
  const rare = Array.from({ length: 60 }, (_, i) => [(i * 37) % 256, (i * 91) % 256, (i * 53) % 256, 255, 1]);
  const rgba = picture([...dominant.map(([r, g, b]) => [r, g, b, 255, 500]), ...rare]);
  return { rgba, dominant: dominant.map(([r, g, b]) => packRgba(r, g, b)) };
}

describe('countColors', () => {
  it('counts colours in first-seen order and leaves transparent pixels out', () => {
    const stats = countColors(picture([[1, 2, 3, 255, 2], [9, 9, 9, 0, 5], [4, 5, 6, 128, 1], [1, 2, 3, 255, 1]]));
    expect(stats).toEqual({
      colors: [packRgba(1, 2, 3), packRgba(4, 5, 6, 128)],
      counts: new Map([[packRgba(1, 2, 3), 3], [packRgba(4, 5, 6, 128), 1]]),
      opaquePixels: 4,
    });
  });
});

describe('countColorsUpTo', () => {
  it('counts a picture within the limit and gives up on one beyond it', () => {
    const rgba = picture([[1, 2, 3, 255, 4], [4, 5, 6, 255, 1], [7, 8, 9, 255, 2]]);
    expect(countColorsUpTo(rgba, 3)).toEqual(countColors(rgba));
    expect(countColorsUpTo(rgba, 2)).toBeNull();
  });
});

describe('median cut of a picture', () => {
  it.each([12, 16, 32, 64])('to %i colours keeps the most used colours exact', (target) => {
    const { rgba, dominant } = dominantAndRare();
    const stats = countColors(rgba);
    const cut = medianCut(stats.colors, stats.counts, target);
    expect(cut.palette.length).toBeLessThanOrEqual(target);
    for (const color of dominant) {
      expect(cut.palette).toContain(color);
      expect(cut.map.get(color)).toBe(color);
    }
  });
});

describe('extractPalette', () => {
  it('keeps colours that fit, sorted dark to light, ties by packed value', () => {
    const stats = countColors(picture([[255, 255, 255, 255, 1], [0, 0, 255, 255, 1], [255, 0, 0, 255, 1], [0, 0, 0, 255, 1], [0, 0, 0, 128, 1]]));
    expect(extractPalette(stats, 32)).toEqual(['#00000080', '#000000', '#0000ff', '#ff0000', '#ffffff']);
  });

  it.each<[string, number, number]>([
    ['a count below 1 counts as 1', 0, 1],
    ['a fraction is floored', 7.9, 7],
    ['no number counts as 1', Number.NaN, 1],
  ])('%s', (_case, maxColors, expected) => {
    const stats = countColors(dominantAndRare().rgba);
    expect(extractPalette(stats, maxColors)).toHaveLength(expected);
  });

  it('gives at most 255 colours however many are asked for', () => {
    const stats = countColors(picture(Array.from({ length: 300 }, (_, i) => [i % 256, i >> 8, 0, 255, 1])));
    const palette = extractPalette(stats, 1000);
    expect(palette.length).toBeGreaterThan(200);
    expect(palette.length).toBeLessThanOrEqual(255);
  });
});
