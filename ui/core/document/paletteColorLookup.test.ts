import { describe, expect, it } from 'vitest';
import { packRgba } from './color';
import type { Palette } from './palette';
import { findOrAddColor, indexOfColor, indexOfEffectiveColor, nearestColorIndex } from './paletteColorLookup';

const red = packRgba(255, 0, 0);
const darkRed = packRgba(200, 0, 0);
const blue = packRgba(0, 0, 255);

describe('exact look-up', () => {
  it('finds the first slot of a base colour or −1', () => {
    const palette: Palette = { colors: [0, red, blue, red] };
    expect(indexOfColor(palette, red)).toBe(1);
    expect(indexOfColor(palette, red | 0)).toBe(1);
    expect(indexOfColor(palette, darkRed)).toBe(-1);
  });

  it('looks at the colours a variant shows', () => {
    const palette: Palette = { colors: [0, red, blue] };
    const variant = { id: 'variant-a', name: 'a', colors: [null, darkRed] };
    expect(indexOfEffectiveColor(palette, variant, darkRed)).toBe(1);
    expect(indexOfEffectiveColor(palette, variant, red)).toBe(-1);
    expect(indexOfEffectiveColor(palette, variant, 0)).toBe(0);
    expect(indexOfEffectiveColor(palette, null, red)).toBe(1);
  });
});

describe('nearestColorIndex', () => {
  it('takes the closest slot and the lower one on a tie', () => {
    expect(nearestColorIndex({ colors: [0, red, red] }, red)).toBe(1);
    expect(nearestColorIndex({ colors: [0, blue, darkRed] }, packRgba(250, 10, 0))).toBe(2);
    expect(nearestColorIndex({ colors: [0, packRgba(10, 0, 0), packRgba(30, 0, 0)] }, packRgba(20, 0, 0))).toBe(1);
  });

  it('counts alpha in the distance', () => {
    const palette: Palette = { colors: [0, packRgba(255, 0, 0, 40), packRgba(180, 0, 0, 255)] };
    expect(nearestColorIndex(palette, packRgba(255, 0, 0, 60))).toBe(1);
  });

  it('gives 0 for a transparent colour and for a palette without colours', () => {
    expect(nearestColorIndex({ colors: [0, red] }, packRgba(255, 0, 0, 0))).toBe(0);
    expect(nearestColorIndex({ colors: [0] }, red)).toBe(0);
  });
});

describe('findOrAddColor', () => {
  it('finds an existing colour, appends a new one and leaves names and cells short', () => {
    const palette: Palette = { colors: [0, red], names: [null, 'red'], positions: [null, { x: 0, y: 0 }] };
    expect(findOrAddColor(palette, red)).toBe(1);
    expect(findOrAddColor(palette, blue | 0)).toBe(2);
    expect(palette.colors).toEqual([0, red, blue]);
    expect(palette.names).toHaveLength(2);
    expect(palette.positions).toHaveLength(2);
  });

  it('gives 0 for alpha 0 without touching the palette', () => {
    const palette: Palette = { colors: [0] };
    expect(findOrAddColor(palette, packRgba(1, 2, 3, 0))).toBe(0);
    expect(palette.colors).toEqual([0]);
  });

  it('returns −1 once the palette holds 256 slots, yet still finds what it holds', () => {
    const palette: Palette = { colors: [0] };
    for (let i = 1; i < 256; i++) expect(findOrAddColor(palette, packRgba(i, 0, 0))).toBe(i);
    expect(palette.colors).toHaveLength(256);
    expect(findOrAddColor(palette, blue)).toBe(-1);
    expect(palette.colors).toHaveLength(256);
    expect(findOrAddColor(palette, packRgba(77, 0, 0))).toBe(77);
  });
});
