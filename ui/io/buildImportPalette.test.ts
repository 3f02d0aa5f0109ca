import { describe, expect, it } from 'vitest';
import { packRgba } from '../core/document/color';
import { buildImportPalette, collectUniqueColors, indexImagePixels } from './buildImportPalette';
import { medianCut } from './medianCut';

/** One RGBA buffer with one pixel per colour, each given as [r, g, b, a]. */
function rgbaOf(colors: readonly (readonly number[])[]): Uint8Array {
  return Uint8Array.from(colors.flat());
}

/** n distinct opaque colours. */
function distinct(n: number): number[][] {
  return Array.from({ length: n }, (_, i) => [i % 256, Math.floor(i / 256) * 40, 7, 255]);
}

describe('buildImportPalette', () => {
  it('keeps colours that fit exactly, in first-seen order across buffers, transparent pixels left out', () => {
    const first = rgbaOf([[10, 20, 30, 255], [9, 9, 9, 0], [1, 2, 3, 128]]);
    const second = rgbaOf([[1, 2, 3, 128], [200, 0, 0, 255]]);
    const result = buildImportPalette([first, second]);
    const expected = [packRgba(10, 20, 30), packRgba(1, 2, 3, 128), packRgba(200, 0, 0)];
    expect(collectUniqueColors([first, second])).toEqual(expected);
    if (!result.ok) throw new Error('refused');
    expect([result.palette, result.remap, result.report]).toEqual([[0, ...expected], null, []]);
    expect([...indexImagePixels(first, 3, result)]).toEqual([1, 0, 2]);
  });

  it('refuses 300 colours without permission to reduce, and reduces them with it', () => {
    const buffer = rgbaOf(distinct(300));
    expect(buildImportPalette([buffer])).toEqual({ ok: false, error: 'tooManyColors', colorCount: 300 });
    const reduced = buildImportPalette([buffer], { colors: 255 });
    if (!reduced.ok) throw new Error('refused');
    expect(reduced.palette.length).toBeLessThanOrEqual(256);
    expect(reduced.report).toEqual([{ kind: 'quantized', fromColors: 300, toColors: reduced.palette.length - 1 }]);
    // Every pixel lands on a slot of a colour of the palette.
    const slots = indexImagePixels(buffer, 300, reduced);
    expect(slots.every((slot) => slot >= 1 && slot < reduced.palette.length)).toBe(true);
  });

  it('reduces 100 colours to 16 when asked though they would fit, and refuses a target below 1', () => {
    const buffer = rgbaOf(distinct(100));
    const reduced = buildImportPalette([buffer], { colors: 16 });
    if (!reduced.ok) throw new Error('refused');
    expect(reduced.palette.length - 1).toBeLessThanOrEqual(16);
    expect(buildImportPalette([buffer], { colors: 0 })).toEqual({ ok: false, error: 'tooManyColors', colorCount: 100 });
  });
});

describe('medianCut', () => {
  it('splits at the pixel-weighted median and gives count-weighted means', () => {
    const dark = packRgba(0, 0, 0);
    const mid = packRgba(10, 0, 0);
    const light = packRgba(250, 0, 0);
    // Dark weighs 3 of 5, so the first box holds only dark; mid and light average by weight 1:1.
    const cut = medianCut([light, dark, mid], new Map([[dark, 3], [mid, 1], [light, 1]]), 2);
    expect(cut.palette).toEqual([packRgba(130, 0, 0), dark]);
    expect(cut.map.get(mid)).toBe(packRgba(130, 0, 0));
  });

  it('splits colours that differ only in alpha on the alpha channel, and never splits equal colours', () => {
    const solid = packRgba(5, 5, 5, 255);
    const faint = packRgba(5, 5, 5, 1);
    expect(medianCut([solid, faint], new Map(), 1).palette).toEqual([packRgba(5, 5, 5, 128)]);
    expect(medianCut([solid, faint], new Map(), 2).palette).toEqual([solid, faint]);
    expect(medianCut([solid], new Map(), 8).palette).toEqual([solid]);
  });
});
