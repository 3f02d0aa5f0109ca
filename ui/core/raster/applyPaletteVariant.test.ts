import { describe, expect, it } from 'vitest';
import { packRgba } from '../document/color';
import { fixtureDocument } from '../document/documentFixtures';
import { applyPaletteVariant } from './applyPaletteVariant';

const red = packRgba(255, 0, 0);
const green = packRgba(0, 255, 0);
const blue = packRgba(0, 0, 255);

describe('applyPaletteVariant', () => {
  const document = fixtureDocument({
    palette: {
      colors: [0, red, green],
      variants: [
        { id: 'variant-night', name: 'Night', colors: [null, blue] },
        { id: 'variant-day', name: 'Day', colors: [null, null, red] },
      ],
      activeVariantId: 'variant-night',
    },
  });

  it('colours a shallow copy with the active variant, or with the one named', () => {
    const night = applyPaletteVariant(document);
    expect(night.palette.colors).toEqual([0, blue, green]);
    expect(night.layers).toBe(document.layers);
    expect(night.palette.variants).toBe(document.palette.variants);
    expect(applyPaletteVariant(document, 'variant-day').palette.colors).toEqual([0, red, red]);
    expect(document.palette.colors).toEqual([0, red, green]);
  });

  it.each([
    ['null', null],
    ['an unknown id', 'variant-gone'],
  ])('gives the document itself for %s', (_, variantId) => {
    expect(applyPaletteVariant(document, variantId)).toBe(document);
  });

  it('gives the document itself when no variant is active', () => {
    const plain = fixtureDocument({ palette: { colors: [0, red] } });
    expect(applyPaletteVariant(plain)).toBe(plain);
  });
});
