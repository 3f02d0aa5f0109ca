import { describe, expect, it } from 'vitest';
import { packRgba } from '../document/color';
import { cel, fixtureDocument, layer } from '../document/documentFixtures';
import type { Palette } from '../document/palette';
import { layerHexRows, pixelsFromHexRows, rgbaHexAt } from './hexPixelTexts';

describe('layerHexRows', () => {
  const document = fixtureDocument({
    palette: { colors: [0, packRgba(255, 0, 0), packRgba(0, 0, 255, 128)] },
    layers: [layer('a'), layer('empty')],
    cels: new Map([['a:f1', cel('a', 'f1', Uint8Array.of(1, 0, 2, 1))]]),
  });

  it('gives the cel as colour texts row by row', () => {
    expect(layerHexRows(document, document.layers[0], 'f1')).toEqual([
      ['#ff0000', 'transparent'],
      ['#0000ff80', '#ff0000'],
    ]);
  });

  it('gives a blank canvas for a layer without a cel', () => {
    expect(layerHexRows(document, document.layers[1], 'f1')).toEqual([
      ['transparent', 'transparent'],
      ['transparent', 'transparent'],
    ]);
  });
});

describe('pixelsFromHexRows', () => {
  it('takes existing slots, appends new colours and reads missing or empty cells as transparent', () => {
    const palette: Palette = { colors: [0, packRgba(255, 0, 0)] };
    const pixels = pixelsFromHexRows(palette, [['#ff0000', '#00ff00', ''], ['transparent', '#00FF00']], 3, 3);
    expect(Array.from(pixels)).toEqual([1, 2, 0, 0, 2, 0, 0, 0, 0]);
    expect(palette.colors).toEqual([0, packRgba(255, 0, 0), packRgba(0, 255, 0)]);
  });

  it('falls back to the nearest colour when the palette is full', () => {
    const palette: Palette = { colors: [0, ...Array.from({ length: 255 }, (_, i) => packRgba(i, 0, 0))] };
    const pixels = pixelsFromHexRows(palette, [['#0a0001']], 1, 1);
    expect(Array.from(pixels)).toEqual([11]);
    expect(palette.colors).toHaveLength(256);
  });
});

describe('rgbaHexAt', () => {
  it.each([
    [0, '#102030'],
    [1, '#10203040'],
    [2, 'transparent'],
  ])('formats pixel %d as %s', (index, expected) => {
    const rgba = Uint8Array.of(16, 32, 48, 255, 16, 32, 48, 64, 16, 32, 48, 0);
    expect(rgbaHexAt(rgba, index)).toBe(expected);
  });
});
