import { describe, expect, it } from 'vitest';
import { getCel } from './cel';
import { parseHexColor } from './color';
import { fromDocumentFile } from './fromDocumentFile';

function pixelsOf(record: unknown, layerIndex = 0): number[] {
  const document = fromDocumentFile(record)!;
  return Array.from(getCel(document, document.layers[layerIndex].id, document.frames[0].id)!.pixels);
}

describe('legacy records', () => {
  it('read a version-1 file of one row list into one layer, building the palette from the colours found', () => {
    const record = {
      version: 1,
      width: 3,
      height: 2,
      palette: ['#ffffff'],
      pixels: [
        ['#ff0000', 'transparent', '#00ff00'],
        ['#00FF00ff', '', '#ff000000'],
      ],
    };
    const document = fromDocumentFile(record)!;
    expect(document.palette.colors).toEqual([0, parseHexColor('#ff0000'), parseHexColor('#00ff00')]);
    expect(document.layers).toEqual([{ id: expect.stringMatching(/^layer-/), name: 'Layer 1', visible: true, opacity: 1 }]);
    expect(document.frames).toEqual([{ id: expect.stringMatching(/^frame-/), durationMs: 100 }]);
    expect(pixelsOf(record)).toEqual([1, 0, 2, 2, 0, 0]);
    expect(document.meta).toEqual({});
  });

  it('read a version-2 file of layers, sharing one palette, with short and missing rows left transparent', () => {
    const record = {
      version: 2,
      width: 2,
      height: 2,
      layers: [
        { name: 'Back', visible: true, pixels: [['#0000ff', '#0000ff'], ['#0000ff']] },
        { name: 'Front', visible: false, pixels: [[null, '#ff0000'], 'not a row'] },
      ],
    };
    const document = fromDocumentFile(record)!;
    expect(document.layers.map(({ name, visible }) => [name, visible])).toEqual([
      ['Back', true],
      ['Front', false],
    ]);
    expect(pixelsOf(record, 0)).toEqual([1, 1, 1, 0]);
    expect(pixelsOf(record, 1)).toEqual([0, 2, 0, 0]);
  });

  it('read a record without a version and without pixels as one empty layer', () => {
    expect(pixelsOf({ width: 2, height: 1 })).toEqual([0, 0]);
  });

  it('give a colour that no longer fits the full palette its nearest slot', () => {
    const row = Array.from({ length: 255 }, (_, n) => `#${n.toString(16).padStart(2, '0')}0000`);
    const record = { width: 257, height: 1, pixels: [[...row, '#ff0101', '#000001']] };
    const document = fromDocumentFile(record)!;
    expect(document.palette.colors).toHaveLength(256);
    expect(pixelsOf(record).slice(253)).toEqual([254, 255, 255, 1]);
  });

  it.each([
    ['a layer without pixel rows', { width: 1, height: 1, layers: [{ name: 'a', visible: true }] }],
    ['a layer that is not an object', { width: 1, height: 1, layers: ['a'] }],
    ['top-level pixels that are not rows', { width: 1, height: 1, pixels: '#ff0000' }],
  ])('are unreadable with %s', (_, record) => {
    expect(fromDocumentFile(record)).toBeNull();
  });
});
