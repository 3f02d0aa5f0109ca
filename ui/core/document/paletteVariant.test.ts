import { describe, expect, it } from 'vitest';
import { packRgba, parseHexColor, unpackRgba } from './color';
import type { Palette } from './palette';
import {
  activeVariant,
  countVariantOverrides,
  effectiveColor,
  effectiveColors,
  findVariant,
  listVariants,
  shiftedVariantColors,
  variantOverrides,
  type PaletteVariant,
} from './paletteVariant';

const red = packRgba(255, 0, 0);
const green = packRgba(0, 255, 0);
const blue = packRgba(0, 0, 255);
const night: PaletteVariant = { id: 'variant-night', name: 'Night', colors: [red, null, blue] };
const palette: Palette = { colors: [0, red, green, blue], variants: [night], activeVariantId: 'variant-night' };

describe('finding variants', () => {
  it('finds by id and gives null for an unknown, empty or absent id', () => {
    expect(findVariant(palette, 'variant-night')).toBe(night);
    expect(activeVariant(palette)).toBe(night);
    expect(findVariant(palette, 'variant-day')).toBeNull();
    expect(findVariant(palette, '')).toBeNull();
    expect(activeVariant({ colors: [0] })).toBeNull();
    expect(listVariants({ colors: [0] })).toEqual([]);
  });
});

describe('effective colours', () => {
  it('use an override where present, never for slot 0, and the base elsewhere', () => {
    expect(effectiveColors(palette, night)).toEqual([0, red, blue, blue]);
    expect(effectiveColor(palette, night, 0)).toBe(0);
    expect(effectiveColor(palette, null, 2)).toBe(green);
  });

  it('are a copy of the base colours without a variant', () => {
    const colors = effectiveColors(palette, null);
    expect(colors).toEqual(palette.colors);
    expect(colors).not.toBe(palette.colors);
  });

  it('count the overrides of slots 1 and up only', () => {
    expect(countVariantOverrides(palette, night)).toBe(1);
    expect(variantOverrides(palette, night)).toEqual([red, null, blue, null]);
  });
});

describe('shiftedVariantColors', () => {
  it('returns a new list padded to the palette, leaving the variant alone', () => {
    const overrides = shiftedVariantColors(palette, night, [], 30, 0, 0);
    expect(overrides).toEqual([red, null, blue, null]);
    expect(night.colors).toEqual([red, null, blue]);
  });

  it('skips slot 0, out-of-range slots and a slot listed again', () => {
    const once = shiftedVariantColors(palette, night, [1], 40, 0, 0);
    const twice = shiftedVariantColors(palette, night, [0, 1, 1, 9, 1.5], 40, 0, 0);
    expect(twice).toEqual(once);
    expect(once[0]).toBe(red);
    expect(once[1]).not.toBeNull();
    expect(once[1]).not.toBe(red);
  });

  it('skips a slot that shows transparent and keeps a translucent alpha', () => {
    const translucent = parseHexColor('#3366cc80');
    const withGaps: Palette = { colors: [0, red, translucent] };
    const clear: PaletteVariant = { id: 'variant-x', name: 'x', colors: [null, 0] };
    const overrides = shiftedVariantColors(withGaps, clear, [1, 2], 0, 0, -20);
    expect(overrides[1]).toBe(0);
    expect(unpackRgba(overrides[2]!).a).toBe(128);
    expect(unpackRgba(overrides[2]!).r).toBeLessThan(0x33);
  });

  it('adds no override for a colour that the shift leaves unchanged', () => {
    const overrides = shiftedVariantColors(palette, night, [1, 2, 3], 0, 0, 0);
    expect(overrides).toEqual([red, null, blue, null]);
  });
});
