import { describe, expect, it } from 'vitest';
import { celKey } from '../document/cel';
import { cel, frame, layer } from '../document/documentFixtures';
import type { LayerOutline } from '../document/layer';
import { flattenedRows, paintedDocument } from './compositeFixtures';
import { paintEntries } from './paintEntries';
import { picture } from './pictureFixtures';

const ring = (color: number, place: LayerOutline['place']): LayerOutline => ({
  color,
  width: 1,
  shape: 'horizontal',
  place,
});

describe('flattenFrameIndices: clipping', () => {
  it('cuts a run of clipped layers by the unclipped layer below them', () => {
    const document = paintedDocument(
      [layer('base'), layer('c1', { clipped: true }), layer('c2', { clipped: true })],
      [
        ['base', ['11..']],
        ['c1', ['22..']],
        ['c2', ['.333']],
      ],
    );
    expect(flattenedRows(document)).toEqual(['23..']);
  });

  it('paints a clipped layer with no unclipped sibling below it unclipped', () => {
    const document = paintedDocument(
      [layer('c0', { clipped: true }), layer('c1', { clipped: true })],
      [
        ['c0', ['1...']],
        ['c1', ['..22']],
      ],
    );
    expect(flattenedRows(document)).toEqual(['1.22']);
  });

  it('shows nothing of clipped layers whose base is hidden', () => {
    const document = paintedDocument(
      [
        layer('other'),
        layer('base', { visible: false }),
        layer('c1', { clipped: true }),
        layer('c2', { clipped: true }),
      ],
      [
        ['other', ['4...']],
        ['base', ['1111']],
        ['c1', ['.2..']],
        ['c2', ['..3.']],
      ],
    );
    expect(flattenedRows(document)).toEqual(['4...']);
  });

  it('cuts a clipped group by its base and a clipped child inside it by both bases', () => {
    const document = paintedDocument(
      [
        layer('outerBase'),
        layer('group', { kind: 'group', clipped: true }),
        layer('innerBase', { parentId: 'group' }),
        layer('child', { parentId: 'group', clipped: true }),
      ],
      [
        ['outerBase', ['11..']],
        ['innerBase', ['.33.']],
        ['child', ['4444']],
      ],
    );
    expect(flattenedRows(document)).toEqual(['14..']);
  });

  it('lets a group base clip by the union of its visible children', () => {
    const document = paintedDocument(
      [
        layer('group', { kind: 'group' }),
        layer('left', { parentId: 'group' }),
        layer('right', { parentId: 'group', visible: false }),
        layer('clipped', { clipped: true }),
      ],
      [
        ['left', ['1...']],
        ['right', ['...2']],
        ['clipped', ['3333']],
      ],
    );
    expect(flattenedRows(document)).toEqual(['3...']);
  });
});

describe('flattenFrameIndices: order and filter', () => {
  it('follows the layer order declared on a frame from that frame on', () => {
    const document = paintedDocument([layer('low'), layer('high')], [
      ['low', ['11']],
      ['high', ['2.']],
    ]);
    document.frames = [frame('f1'), frame('f2', ['high', 'low'])];
    for (const id of ['low', 'high']) {
      document.cels.set(celKey(id, 'f2'), cel(id, 'f2', document.cels.get(celKey(id, 'f1'))!.pixels));
    }
    expect(flattenedRows(document, 'f1')).toEqual(['21']);
    expect(flattenedRows(document, 'f2')).toEqual(['11']);
  });

  it('clips a layer by the base below it in the frame order, not in the document order', () => {
    const document = paintedDocument([layer('a'), layer('b'), layer('clipped', { clipped: true })], [
      ['a', ['1..']],
      ['b', ['.2.']],
      ['clipped', ['333']],
    ]);
    document.frames = [frame('f1'), frame('f2', ['b', 'a', 'clipped'])];
    for (const id of ['a', 'b', 'clipped']) {
      document.cels.set(celKey(id, 'f2'), cel(id, 'f2', document.cels.get(celKey(id, 'f1'))!.pixels));
    }
    expect(flattenedRows(document, 'f1')).toEqual(['13.']);
    expect(flattenedRows(document, 'f2')).toEqual(['32.']);
  });

  it('leaves out the layers of a hidden group but keeps a layer at opacity 0', () => {
    const document = paintedDocument(
      [
        layer('group', { kind: 'group', visible: false }),
        layer('inGroup', { parentId: 'group' }),
        layer('faint', { opacity: 0 }),
      ],
      [
        ['inGroup', ['1.']],
        ['faint', ['.2']],
      ],
    );
    expect(flattenedRows(document)).toEqual(['.2']);
  });

  it('limits the paint to the given layers', () => {
    const document = paintedDocument([layer('a'), layer('b')], [
      ['a', ['11']],
      ['b', ['.2']],
    ]);
    expect(flattenedRows(document, 'f1', new Set(['a']))).toEqual(['11']);
  });

  it('gives a blank canvas for a frame the document does not have', () => {
    const document = paintedDocument([layer('a')], [['a', ['11']]]);
    expect(flattenedRows(document, 'gone')).toEqual(['..']);
  });
});

describe('outlines in the paint order', () => {
  it('paints a group ring outside below its children and inside above its subtree', () => {
    const document = paintedDocument(
      [
        layer('A'),
        layer('G', { kind: 'group', outline: ring(9, 'both') }),
        layer('B', { parentId: 'G' }),
        layer('C', { parentId: 'G' }),
        layer('D'),
      ],
      [
        ['A', ['1......']],
        ['B', ['..22...']],
        ['C', ['...33..']],
        ['D', ['......4']],
      ],
    );
    const cels = ['A', 'B', 'C', 'D'].map((id) => document.cels.get(celKey(id, 'f1'))!.pixels);
    const entries = paintEntries(document, 'f1', new Map()).map((entry) => entry.pixels);
    expect(entries).toHaveLength(6);
    expect([entries[0], entries[2], entries[3], entries[5]]).toEqual(cels);
    expect(Array.from(entries[1])).toEqual([0, 9, 0, 0, 0, 9, 0]);
    expect(Array.from(entries[4])).toEqual([0, 0, 9, 0, 9, 0, 0]);
    expect(flattenedRows(document)).toEqual(['1993994']);
    expect(paintEntries(document, 'f1', new Map(), new Set(['B', 'C'])).map((entry) => entry.pixels)).toEqual(
      cels.slice(1, 3),
    );
  });

  it('paints an inner group inside ring below that of an outer group ending at the same layer', () => {
    const document = paintedDocument(
      [
        layer('outer', { kind: 'group', outline: ring(8, 'inside') }),
        layer('inner', { kind: 'group', parentId: 'outer', outline: ring(9, 'inside') }),
        layer('X', { parentId: 'inner' }),
      ],
      [['X', ['.111.']]],
    );
    const colours = paintEntries(document, 'f1', new Map()).map((entry) => Math.max(...entry.pixels));
    expect(colours).toEqual([1, 9, 8]);
  });

  it.each([
    [undefined, ['..51']],
    ['x' as const, ['5.51']],
  ])('stops an outside ring at a bounded edge and wraps it under tile mode %s', (tile, expected) => {
    const document = paintedDocument([layer('sprite', { outline: ring(5, 'outside') })], [['sprite', ['...1']]], {
      tile,
    });
    expect(flattenedRows(document)).toEqual(expected);
  });

  it('cuts a clipped layer ring by its mask and skips an outline beyond the palette', () => {
    const document = paintedDocument(
      [layer('base'), layer('clipped', { clipped: true, outline: ring(5, 'outside') })],
      [
        ['base', ['1111.']],
        ['clipped', ['...2.']],
      ],
    );
    expect(flattenedRows(document)).toEqual(['1152.']);
    document.palette.colors = document.palette.colors.slice(0, 5);
    expect(flattenedRows(document)).toEqual(['1112.']);
  });
});

describe('overrides', () => {
  it('paints an override in place of the cel, also as a clip base', () => {
    const document = paintedDocument([layer('base'), layer('clipped', { clipped: true })], [
      ['base', ['1...']],
      ['clipped', ['2222']],
    ]);
    const preview = new Map([['base', picture(['..3.']).pixels]]);
    const entries = paintEntries(document, 'f1', preview);
    expect(Array.from(entries[1].pixels)).toEqual([0, 0, 2, 0]);
  });
});
