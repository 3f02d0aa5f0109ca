import { describe, expect, it } from 'vitest';
import { celKey } from '../document/cel';
import { packRgba } from '../document/color';
import { createDocument } from '../document/createDocument';
import { cel, fixtureDocument, frame, layer, part, placing } from '../document/documentFixtures';
import { readDocumentPixels } from './readDocumentPixels';

/** 2 × 1: "bottom" holds [1, 0], the hidden "top" [2, 2], a group, and a part placed on frame f1 only. */
function layeredDocument() {
  const clip = part('clip-A', [layer('inside')]);
  clip.width = 1;
  clip.height = 1;
  clip.cels.set(celKey('inside', 'pf1'), cel('inside', 'pf1', Uint8Array.of(3)));
  return fixtureDocument({
    width: 2,
    height: 1,
    palette: { colors: [0, packRgba(255, 0, 0), packRgba(0, 255, 0, 128), packRgba(0, 0, 255)] },
    layers: [layer('bottom'), layer('top', { visible: false }), layer('group', { kind: 'group' }), placing('use', 'clip-A')],
    frames: [frame('f1'), frame('f2')],
    cels: new Map([
      [celKey('bottom', 'f1'), cel('bottom', 'f1', Uint8Array.of(1, 0))],
      [celKey('top', 'f1'), cel('top', 'f1', Uint8Array.of(2, 2))],
    ]),
    clips: [clip],
  });
}

describe('readDocumentPixels', () => {
  it('reads an empty document as index rows with its keys in order', () => {
    const result = readDocumentPixels(createDocument(3, 2), {});
    expect(result).toEqual({
      ok: true,
      width: 3,
      height: 2,
      format: 'index',
      palette: ['transparent'],
      pixels: [
        [0, 0, 0],
        [0, 0, 0],
      ],
    });
    expect(Object.keys(result)).toEqual(['ok', 'width', 'height', 'format', 'palette', 'pixels']);
  });

  it.each([
    ['the composite without the hidden layer, the part placed on the first pixel', {}, [[3, 0]]],
    ['a hidden layer as stored', { layerId: 'top' }, [[2, 2]]],
    ['a group as a blank image', { layerId: 'group' }, [[0, 0]]],
    ['a placement inside its band', { layerId: 'use', frameId: 'f1' }, [[3, 0]]],
    ['a placement outside its band', { layerId: 'use', frameId: 'f2' }, [[0, 0]]],
    ['a frame without a cel', { layerId: 'bottom', frameId: 'f2' }, [[0, 0]]],
    ['a null frame as the first one', { layerId: 'bottom', frameId: null }, [[1, 0]]],
  ])('reads %s', (_case, request, pixels) => {
    expect(readDocumentPixels(layeredDocument(), request)).toMatchObject({ ok: true, format: 'index', pixels });
  });

  it('gives colour texts for any other format, translucent colours unblended', () => {
    const document = layeredDocument();
    expect(readDocumentPixels(document, { layerId: 'top', format: 'hex' })).toMatchObject({
      format: 'hex',
      palette: ['transparent', '#ff0000', '#00ff0080', '#0000ff'],
      pixels: [['#00ff0080', '#00ff0080']],
    });
    document.cels.set(celKey('bottom', 'f2'), cel('bottom', 'f2', Uint8Array.of(9, 1)));
    expect(readDocumentPixels(document, { layerId: 'bottom', frameId: 'f2', format: 'rgb' })).toMatchObject({
      pixels: [['transparent', '#ff0000']],
    });
  });

  it('reads inside a part at the part size', () => {
    expect(readDocumentPixels(layeredDocument(), { clipId: 'clip-A', layerId: 'inside' })).toMatchObject({
      ok: true,
      width: 1,
      height: 1,
      pixels: [[3]],
    });
  });

  it.each([
    ['a missing part before a bad frame', { clipId: 'clip-Z', frameId: 'nope' }, 'unknown clip: clip-Z'],
    ['a root frame inside a part', { clipId: 'clip-A', frameId: 'f1' }, 'unknown frame: f1'],
    ['a missing frame before a bad layer', { frameId: 'nope', layerId: 'nope' }, 'unknown frame: nope'],
    ['a root layer inside a part', { clipId: 'clip-A', layerId: 'bottom' }, 'unknown layer: bottom'],
    ['a layer named like an Object member', { layerId: 'constructor' }, 'unknown layer: constructor'],
    ['a part id that is no text', { clipId: 7 }, 'unknown clip: 7'],
    ['a format that is no text', { format: 1 }, 'format must be a string, got: 1'],
  ])('refuses %s', (_case, request, error) => {
    expect(readDocumentPixels(layeredDocument(), request)).toEqual({ ok: false, error });
  });
});
