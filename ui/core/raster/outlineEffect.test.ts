import { describe, expect, it } from 'vitest';
import type { LayerOutline, OutlineShape } from '../document/layer';
import { defaultLayerOutline, isValidLayerOutline, layerOutlineKey } from './layerOutline';
import { outlineEffect } from './outlineEffect';

function count(buffer: Uint8Array | undefined): number {
  return buffer ? buffer.reduce((sum, value) => sum + (value ? 1 : 0), 0) : 0;
}

function outline(fields: Partial<LayerOutline>): LayerOutline {
  return { ...defaultLayerOutline, color: 9, ...fields };
}

/** A canvas of the size with the listed (x, y) pixels set to 1. */
function picture(width: number, height: number, points: [number, number][]): Uint8Array {
  const pixels = new Uint8Array(width * height);
  for (const [x, y] of points) pixels[y * width + x] = 1;
  return pixels;
}

describe('outlineEffect', () => {
  const dot = picture(7, 7, [[3, 3]]);

  it.each<[OutlineShape, number, number]>([
    ['square', 1, 8],
    ['circle', 1, 4],
    ['horizontal', 1, 2],
    ['vertical', 1, 2],
    ['square', 2, 24],
    ['circle', 2, 12],
  ])('rings a single pixel with shape %s, width %d, in %d pixels', (shape, width, ringSize) => {
    const rings = outlineEffect(dot, 7, 7, outline({ shape, width }));
    expect(count(rings.under)).toBe(ringSize);
    expect(rings.over).toBeUndefined();
  });

  it('paints the ring in the outline colour only around the shape', () => {
    const { under } = outlineEffect(dot, 7, 7, outline({ shape: 'horizontal' }));
    expect(under?.[3 * 7 + 2]).toBe(9);
    expect(under?.[3 * 7 + 4]).toBe(9);
    expect(under?.[3 * 7 + 3]).toBe(0);
  });

  it('rings the border of a block from the inside, leaving its centre', () => {
    const block = picture(5, 5, [1, 2, 3].flatMap((y) => [1, 2, 3].map((x): [number, number] => [x, y])));
    const { under, over } = outlineEffect(block, 5, 5, outline({ place: 'inside' }));
    expect(under).toBeUndefined();
    expect(count(over)).toBe(8);
    expect(over?.[2 * 5 + 2]).toBe(0);
    const both = outlineEffect(block, 5, 5, outline({ place: 'both' }));
    expect([count(both.under), count(both.over)]).toEqual([16, 8]);
  });

  it('stops at a bounded edge and continues across a wrapping one', () => {
    const corner = picture(4, 4, [[0, 0]]);
    expect(count(outlineEffect(corner, 4, 4, outline({})).under)).toBe(3);
    expect(count(outlineEffect(corner, 4, 4, outline({}), 'both').under)).toBe(8);
    // A pixel touching the edge keeps that side free of the inside ring.
    const column = picture(3, 1, [[0, 0], [1, 0]]);
    expect(count(outlineEffect(column, 3, 1, outline({ place: 'inside' })).over)).toBe(1);
  });

  it('gives nothing for a blank layer or a filled canvas', () => {
    expect(outlineEffect(new Uint8Array(9), 3, 3, outline({ place: 'both' }))).toEqual({});
    expect(outlineEffect(new Uint8Array(9).fill(2), 3, 3, outline({ place: 'both' }))).toEqual({});
  });
});

describe('isValidLayerOutline', () => {
  it.each<[string, unknown, boolean]>([
    ['the default', defaultLayerOutline, true],
    ['the last slot', outline({ color: 3 }), true],
    ['colour 0', outline({ color: 0 }), false],
    ['a colour equal to the palette length', outline({ color: 4 }), false],
    ['width 9', outline({ width: 9 }), false],
    ['a fractional width', outline({ width: 1.5 }), false],
    ['an unknown shape', { ...defaultLayerOutline, shape: 'star' }, false],
    ['an unknown place', { ...defaultLayerOutline, place: 'around' }, false],
    ['nothing', undefined, false],
  ])('%s', (_, value, valid) => {
    expect(isValidLayerOutline(value, 4)).toBe(valid);
  });
});

describe('layerOutlineKey', () => {
  it('joins the fields in a fixed order', () => {
    expect(layerOutlineKey(defaultLayerOutline)).toBe('1:1:square:outside');
  });
});
