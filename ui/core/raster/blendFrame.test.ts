import { describe, expect, it } from 'vitest';
import { celKey } from '../document/cel';
import { packRgba } from '../document/color';
import { cel, fixtureDocument, layer } from '../document/documentFixtures';
import type { Layer } from '../document/layer';
import { flattenFrameExport, flattenFrameView, flattenFrameWithOverrides } from './blendFrame';
import { flattenFrameIndices } from './flattenFrameIndices';

const red = packRgba(255, 0, 0);
const black = packRgba(0, 0, 0);
const halfBlue = packRgba(0, 0, 255, 128);

/** A 1 × 1 document with slots red, black and half-transparent blue, and one cel per layer. */
function onePixel(layers: Layer[], slots: Map<string, number>) {
  const cels = new Map([...slots].map(([id, slot]) => [celKey(id, 'f1'), cel(id, 'f1', Uint8Array.of(slot))]));
  return fixtureDocument({ width: 1, height: 1, palette: { colors: [0, red, black, halfBlue] }, layers, cels });
}

describe('colour flatten', () => {
  it('blends a red layer at opacity 0.5 in the view over nothing and over black, and exports it fully', () => {
    const alone = onePixel([layer('red', { opacity: 0.5 })], new Map([['red', 1]]));
    expect(Array.from(flattenFrameView(alone, 'f1'))).toEqual([255, 0, 0, 128]);
    expect(Array.from(flattenFrameExport(alone, 'f1'))).toEqual([255, 0, 0, 255]);
    const overBlack = onePixel(
      [layer('black'), layer('red', { opacity: 0.5 })],
      new Map([
        ['black', 2],
        ['red', 1],
      ]),
    );
    expect(Array.from(flattenFrameView(overBlack, 'f1'))).toEqual([128, 0, 0, 255]);
  });

  it('leaves a layer at opacity 0 out of the view only', () => {
    const document = onePixel([layer('red', { opacity: 0 })], new Map([['red', 1]]));
    expect(Array.from(flattenFrameView(document, 'f1'))).toEqual([0, 0, 0, 0]);
    expect(Array.from(flattenFrameExport(document, 'f1'))).toEqual([255, 0, 0, 255]);
    expect(Array.from(flattenFrameIndices(document, 'f1'))).toEqual([1]);
  });

  it('blends a translucent colour by its own alpha in the export too', () => {
    const document = onePixel(
      [layer('black'), layer('blue')],
      new Map([
        ['black', 2],
        ['blue', 3],
      ]),
    );
    expect(Array.from(flattenFrameExport(document, 'f1'))).toEqual([0, 0, 128, 255]);
    const alone = onePixel([layer('blue', { opacity: 0.5 })], new Map([['blue', 3]]));
    expect(Array.from(flattenFrameView(alone, 'f1'))).toEqual([0, 0, 255, 64]);
  });

  it('never applies a group opacity', () => {
    const document = onePixel(
      [layer('group', { kind: 'group', opacity: 0.5 }), layer('red', { parentId: 'group' })],
      new Map([['red', 1]]),
    );
    expect(Array.from(flattenFrameView(document, 'f1'))).toEqual([255, 0, 0, 255]);
  });

  it('paints nothing for a slot beyond the palette', () => {
    const document = onePixel([layer('red'), layer('stray')], new Map([['red', 1], ['stray', 9]]));
    expect(Array.from(flattenFrameView(document, 'f1'))).toEqual([255, 0, 0, 255]);
  });

  it('shows overrides in place of the layers they name', () => {
    const document = onePixel([layer('black'), layer('red')], new Map([['black', 2], ['red', 1]]));
    const shown = flattenFrameWithOverrides(document, 'f1', [{ layerId: 'red', pixels: Uint8Array.of(0) }]);
    expect(Array.from(shown)).toEqual([0, 0, 0, 255]);
  });
});
