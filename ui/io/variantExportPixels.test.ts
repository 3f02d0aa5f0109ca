import { describe, expect, it } from 'vitest';
import { celKey } from '../core/document/cel';
import { packRgba } from '../core/document/color';
import { cel, fixtureDocument, layer } from '../core/document/documentFixtures';
import { variantExportPixels } from './variantExportPixels';

const red = packRgba(255, 0, 0);
const green = packRgba(0, 255, 0);
const blue = packRgba(0, 0, 255);

/** Two pixels, slots 1 and 2, over two transparent ones; the active variant recolours slot 1. */
function twoVariantDocument(names: [string, string]) {
  return fixtureDocument({
    palette: {
      colors: [0, red, green],
      variants: [
        { id: 'variant-a', name: names[0], colors: [null, blue] },
        { id: 'variant-b', name: names[1], colors: [null, null, red] },
      ],
      activeVariantId: 'variant-a',
    },
    layers: [layer('l1')],
    cels: new Map([[celKey('l1', 'f1'), cel('l1', 'f1', new Uint8Array([1, 2, 0, 0]))]]),
  });
}

const pixel = (rgba: Uint8Array, index: number) => [...rgba.subarray(index * 4, index * 4 + 4)];

describe('variantExportPixels', () => {
  it('draws the frame once in the base colours and once per variant, whichever variant is active', () => {
    const { files, collision } = variantExportPixels(twoVariantDocument(['Night', 'Dusk']), 'f1', 'Hero');
    expect(collision).toBeNull();
    expect(files.map(({ filename, name, width, height }) => ({ filename, name, width, height }))).toEqual([
      { filename: 'Hero.png', name: 'Hero', width: 2, height: 2 },
      { filename: 'Hero_Night.png', name: 'Night', width: 2, height: 2 },
      { filename: 'Hero_Dusk.png', name: 'Dusk', width: 2, height: 2 },
    ]);
    const firstTwo = files.map((file) => [pixel(file.rgba, 0), pixel(file.rgba, 1)]);
    expect(firstTwo).toEqual([
      [[255, 0, 0, 255], [0, 255, 0, 255]],
      [[0, 0, 255, 255], [0, 255, 0, 255]],
      [[255, 0, 0, 255], [255, 0, 0, 255]],
    ]);
    expect(pixel(files[0].rgba, 3)).toEqual([0, 0, 0, 0]);
  });

  it('makes no picture when two variants would share a file name', () => {
    expect(variantExportPixels(twoVariantDocument(['Night', 'night']), 'f1', 'Hero')).toEqual({ files: [], collision: 'Hero_night.png' });
  });
});
