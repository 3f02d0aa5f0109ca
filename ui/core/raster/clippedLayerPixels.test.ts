import { describe, expect, it } from 'vitest';
import { celKey } from '../document/cel';
import { layer } from '../document/documentFixtures';
import { clippedLayerPixels, isClipMasked } from './clippedLayerPixels';
import { paintedDocument } from './compositeFixtures';
import { rowsOf } from './pictureFixtures';

describe('clippedLayerPixels', () => {
  const document = paintedDocument(
    [layer('base'), layer('clipped', { clipped: true }), layer('group', { kind: 'group', clipped: true })],
    [
      ['base', ['11..']],
      ['clipped', ['2222']],
      ['orphan', ['3333']],
    ],
  );
  document.layers.push(layer('inside', { parentId: 'group' }));

  it('cuts the cel by its clip mask and leaves the cel itself alone', () => {
    expect(rowsOf(clippedLayerPixels(document, 'clipped', 'f1')!, 4)).toEqual(['22..']);
    expect(rowsOf(document.cels.get(celKey('clipped', 'f1'))!.pixels, 4)).toEqual(['2222']);
  });

  it('gives a copy of an uncut cel, the cel stored under an unknown layer id, and null without a cel', () => {
    const base = clippedLayerPixels(document, 'base', 'f1')!;
    expect(base).not.toBe(document.cels.get(celKey('base', 'f1'))!.pixels);
    expect(rowsOf(base, 4)).toEqual(['11..']);
    expect(rowsOf(clippedLayerPixels(document, 'orphan', 'f1')!, 4)).toEqual(['3333']);
    expect(clippedLayerPixels(document, 'base', 'gone')).toBeNull();
  });

  it('calls a layer clip-masked when it or one of its groups is clipped', () => {
    const [base, clipped, , inside] = document.layers;
    expect([base, clipped, inside].map((candidate) => isClipMasked(document, candidate))).toEqual([false, true, true]);
  });
});
