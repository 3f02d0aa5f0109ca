import { describe, expect, it } from 'vitest';
import type { Palette } from '../core/document/palette';
import { baseColorOf } from './baseColor';

const palette = (activeVariantId?: string): Palette => ({
  colors: [0, 0xff0000ff, 0x00ff00ff, 0x0000ffff],
  variants: [{ id: 'variant-night', name: 'night', colors: [null, null, null, 0x112233ff] }],
  ...(activeVariantId ? { activeVariantId } : {}),
});

describe('baseColorOf', () => {
  it.each([
    ['a colour a variant slot shows becomes that slot’s base colour', 'variant-night', '#112233', '#0000ff'],
    ['a slot the variant leaves alone keeps its colour', 'variant-night', '#00ff00', '#00ff00'],
    ['a colour no slot shows stays', 'variant-night', '#abcdef', '#abcdef'],
    ['transparent stays', 'variant-night', 'transparent', 'transparent'],
    ['without an active variant every colour stays', undefined, '#112233', '#112233'],
  ])('%s', (_case, variantId, color, painted) => {
    expect(baseColorOf(palette(variantId), color)).toBe(painted);
  });
});
