import { describe, expect, it } from 'vitest';
import { celKey } from '../../document/cel';
import { cloneDocument } from '../../document/cloneDocument';
import type { Document } from '../../document/document';
import { cel, fixtureDocument, frame, layer, placing } from '../../document/documentFixtures';
import { History } from '../../document/history';
import { resizePixels } from '../../document/resizePixels';
import { scaleBlocks } from '../../document/scaleBlocks';
import type { Slice } from '../../document/slice';
import { flattenFrameIndices } from '../../raster/flattenFrameIndices';
import { executeOp } from '../executeOp';
import type { Op } from '../op';

/** A w × h canvas whose pixel (x, y) holds the slot (x + y) % 3 + 1. */
function ramp(width: number, height: number): Uint8Array {
  return Uint8Array.from({ length: width * height }, (_, i) => (((i % width) + Math.floor(i / width)) % 3) + 1);
}

const slice = (fields: Partial<Slice> = {}): Slice => ({
  id: 'slice-1',
  name: 'Head',
  x: 0,
  y: 0,
  w: 4,
  h: 4,
  export: true,
  ...fields,
});

/**
 * An 8 × 6 document: layer a linked over f1 and f2, a slice, a terrain, a
 * symmetry, a saved selection in the top-left corner, a tween span on a, and
 * a 2 × 2 part placed at (3, 2).
 */
function richDocument(fields: Partial<Document> = {}): Document {
  const pixels = ramp(8, 6);
  return fixtureDocument({
    width: 8,
    height: 6,
    palette: { colors: [0, 0xff0000ff, 0x00ff00ff, 0x0000ffff, 0xffffffff] },
    layers: [
      layer('a'),
      placing('use', 'clip-P', {
        placement: { ...placing('x', 'p').placement!, clipId: 'clip-P', x: 3, y: 2, toFrameId: 'f2' },
      }),
    ],
    frames: [frame('f1'), frame('f2')],
    cels: new Map([
      [celKey('a', 'f1'), cel('a', 'f1', pixels, 'image-a')],
      [celKey('a', 'f2'), cel('a', 'f2', pixels, 'image-a')],
    ]),
    tweens: [
      {
        id: 'tween-1',
        layerId: 'a',
        fromFrameId: 'f1',
        toFrameId: 'f2',
        easing: 'linear',
        path: {
          points: [
            { x: 0, y: 0 },
            { x: 1, y: 0 },
          ],
          smooth: false,
          closed: false,
        },
      },
    ],
    slices: [slice({ x: -1, y: 2 })],
    selections: [{ id: 'sel-1', name: 'corner', mask: Uint8Array.from({ length: 48 }, (_, i) => (i === 0 ? 1 : 0)) }],
    terrains: [
      {
        id: 'terrain-1',
        name: 'T',
        tile: 4,
        baseLayerId: 'a',
        baseX: 1,
        baseY: 0,
        cols: 1,
        rows: 1,
        cells: Uint8Array.of(1),
      },
    ],
    symmetry: { ax2: 8, by2: 6, mirrors: ['x'] },
    clips: [
      {
        id: 'clip-P',
        name: 'P',
        width: 2,
        height: 2,
        frames: [frame('pf1')],
        layers: [layer('pl')],
        cels: new Map([[celKey('pl', 'pf1'), cel('pl', 'pf1', Uint8Array.of(4, 4, 0, 4))]]),
      },
    ],
    ...fields,
  });
}

function run(op: Op, document: Document = fixtureDocument({ width: 8, height: 6 })) {
  const history = new History(document);
  const before = cloneDocument(document);
  const revision = history.revision;
  const result = executeOp(history, op);
  return { history, before, result, doc: history.doc, advanced: history.revision - revision };
}

describe('slices', () => {
  it('adds a trimmed slice that may lie off the canvas, as an unrecorded edit', () => {
    const { result, doc, history, advanced } = run({ op: 'addSlice', name: '  Head ', x: -5, y: 0, w: 300, h: 2 });
    expect(result).toEqual({ ok: true, changed: 0, sliceId: doc.slices[0].id });
    expect(doc.slices[0]).toMatchObject({ name: 'Head', x: -5, w: 300, export: true });
    expect(doc.slices[0].id).toMatch(/^slice-/);
    expect(history.canUndo).toBe(false);
    expect(advanced).toBe(1);
  });

  it('updates only the fields sent; null keeps the present value', () => {
    const { doc } = run(
      { op: 'setSlice', sliceId: 'slice-1', w: 9, x: null },
      fixtureDocument({ slices: [slice({ x: 3, export: false })] }),
    );
    expect(doc.slices[0]).toEqual(slice({ x: 3, w: 9, export: false }));
  });

  it.each<[string, Op, string]>([
    ['blank name', { op: 'addSlice', name: '  ', x: 0, y: 0, w: 1, h: 1 }, 'slice name must not be empty'],
    ['taken name', { op: 'addSlice', name: ' Head', x: 0, y: 0, w: 1, h: 1 }, 'duplicate slice name: Head'],
    ['fractional y', { op: 'addSlice', name: 'B', x: 0, y: 1.5, w: 1, h: 1 }, 'slice y must be an integer, got: 1.5'],
    ['empty size', { op: 'addSlice', name: 'B', x: 0, y: 0, w: 0, h: 3 }, 'slice size must be at least 1x1, got: 0x3'],
    [
      'text export',
      { op: 'addSlice', name: 'B', x: 0, y: 0, w: 1, h: 1, export: 'yes' },
      'export must be a boolean, got: string',
    ],
    ['null export', { op: 'setSlice', sliceId: 'slice-1', export: null }, 'export must be a boolean, got: object'],
    ['unknown slice', { op: 'setSlice', sliceId: 'slice-9', w: 2 }, 'unknown slice: slice-9'],
    ['merged size', { op: 'setSlice', sliceId: 'slice-1', h: -1 }, 'slice size must be at least 1x1, got: 4x-1'],
    ['deleting an unknown slice', { op: 'deleteSlice', sliceId: 'nope' }, 'unknown slice: nope'],
  ])('refuses %s and changes nothing', (_case, op, error) => {
    const { result, doc, before } = run(op, fixtureDocument({ slices: [slice()] }));
    expect(result).toEqual({ ok: false, error });
    expect(doc).toEqual(before);
  });

  it('lets a slice keep its own name and deletes it', () => {
    const { doc, result } = run(
      { op: 'setSlice', sliceId: 'slice-1', name: 'Head' },
      fixtureDocument({ slices: [slice()] }),
    );
    expect(result.ok).toBe(true);
    expect(executeOp(new History(doc), { op: 'deleteSlice', sliceId: 'slice-1' })).toEqual({ ok: true, changed: 0 });
    expect(doc.slices).toEqual([]);
  });
});

describe('saved selections', () => {
  const saved = () =>
    fixtureDocument({
      width: 4,
      height: 2,
      selections: [{ id: 'sel-1', name: 'Left', mask: Uint8Array.of(1, 0, 0, 0, 1, 0, 0, 0) }],
    });

  it('saves a copy of the resolved mask, also of another saved selection, renames and deletes', () => {
    const { doc, result } = run(
      { op: 'saveSelection', name: ' Box ', mask: { rect: { x: 1, y: 0, w: 2, h: 1 } } },
      saved(),
    );
    expect(result).toEqual({ ok: true, changed: 0, selectionId: doc.selections[1].id });
    expect(doc.selections[1].name).toBe('Box');
    expect(Array.from(doc.selections[1].mask)).toEqual([0, 1, 1, 0, 0, 0, 0, 0]);
    const history = new History(doc);
    expect(executeOp(history, { op: 'saveSelection', name: 'Copy', mask: { saved: 'Left' } }).ok).toBe(true);
    expect(doc.selections[2].mask).not.toBe(doc.selections[0].mask);
    expect(doc.selections[2].mask).toEqual(doc.selections[0].mask);
    expect(executeOp(history, { op: 'renameSelection', selectionId: 'sel-1', name: 'Right' })).toMatchObject({
      ok: true,
      selectionId: 'sel-1',
    });
    expect(executeOp(history, { op: 'deleteSelection', selectionId: 'sel-1' }).ok).toBe(true);
    expect(doc.selections.map((selection) => selection.name)).toEqual(['Box', 'Copy']);
  });

  it.each<[Op, string]>([
    [{ op: 'saveSelection', name: '', mask: { rect: { x: 0, y: 0, w: 1, h: 1 } } }, 'selection name must not be empty'],
    [
      { op: 'saveSelection', name: 'Left ', mask: { rect: { x: 0, y: 0, w: 1, h: 1 } } },
      'duplicate selection name: Left',
    ],
    [{ op: 'saveSelection', name: 'B', mask: { rle: [8] } }, 'selection mask is empty'],
    [
      { op: 'saveSelection', name: 'B', mask: { saved: { toString: 'x' } } },
      'unknown saved selection: {"toString":"x"}',
    ],
    [{ op: 'saveSelection', name: 'B', mask: { points: [{ x: 9, y: 0 }] } }, 'mask point out of bounds: (9, 0)'],
    [{ op: 'renameSelection', selectionId: 'sel-2', name: 'X' }, 'unknown selection: sel-2'],
    [{ op: 'renameSelection', selectionId: 'sel-1', name: 7 }, 'selection name must not be empty'],
    [{ op: 'deleteSelection', selectionId: 'sel-2' }, 'unknown selection: sel-2'],
  ])('refuses %j', (op, error) => {
    const { result, doc, before } = run(op, saved());
    expect(result).toEqual({ ok: false, error });
    expect(doc).toEqual(before);
  });
});

describe('meta and tile mode', () => {
  it('updates, clears and refuses meta fields; a refusal keeps the whole meta', () => {
    const document = fixtureDocument({ meta: { perspective: 'side', baseSize: 16 } });
    expect(run({ op: 'setDocMeta', meta: { baseSize: null, role: 'tile' } }, document).doc.meta).toEqual({
      perspective: 'side',
      role: 'tile',
    });
    const refused = run({ op: 'setDocMeta', meta: { perspective: 'top', role: 'hero' } }, document);
    expect(refused.result).toEqual({
      ok: false,
      error: 'invalid role: "hero". One of: character, tile, object, building',
    });
    expect(refused.doc.meta).toEqual({ perspective: 'side', role: 'tile' });
  });

  it.each<[unknown, string]>([
    [[], 'setDocMeta needs a meta object'],
    [null, 'setDocMeta needs a meta object'],
    [{ size: 3 }, "unknown meta field 'size'. Accepted: perspective, baseSize, role"],
    [{ perspective: 'back' }, 'invalid perspective: "back". One of: front, side, top, iso'],
    [{ baseSize: 300 }, 'invalid baseSize (integer 4\u2013256): 300'],
    [{ baseSize: '8' }, 'invalid baseSize (integer 4\u2013256): "8"'],
  ])('refuses meta %j', (meta, error) => {
    expect(run({ op: 'setDocMeta', meta }).result).toEqual({ ok: false, error });
  });

  it('sets the tile mode, turns it off without a value and refuses others', () => {
    expect(run({ op: 'setTileMode', tile: 'both' }).doc.tile).toBe('both');
    expect(run({ op: 'setTileMode' }, fixtureDocument({ tile: 'x' })).doc.tile).toBeUndefined();
    expect(run({ op: 'setTileMode', tile: 'xy' }).result).toEqual({
      ok: false,
      error: 'invalid tile mode: "xy". One of: x, y, both, or null to turn it off',
    });
  });
});

describe('resizing the canvas', () => {
  it('moves pixels and everything in canvas coordinates by the offset; undo restores the document exactly', () => {
    const { doc, history, before, result } = run(
      { op: 'resizeCanvas', width: 12, height: 10, offsetX: 2, offsetY: 3 },
      richDocument(),
    );
    expect(result).toEqual({ ok: true, changed: 0 });
    expect([doc.width, doc.height]).toEqual([12, 10]);
    expect(doc.cels.get(celKey('a', 'f1'))!.pixels).toEqual(resizePixels(ramp(8, 6), 8, 6, 12, 10, 2, 3));
    expect(doc.cels.get(celKey('a', 'f1'))!.pixels).toBe(doc.cels.get(celKey('a', 'f2'))!.pixels);
    expect(doc.slices[0]).toMatchObject({ x: 1, y: 5, w: 4, h: 4 });
    expect(doc.terrains[0]).toMatchObject({ baseX: 3, baseY: 3 });
    expect(doc.symmetry).toEqual({ ax2: 12, by2: 12, mirrors: ['x'] });
    expect(doc.layers[1].placement).toMatchObject({ x: 5, y: 5 });
    expect(doc.selections[0].mask[3 * 12 + 2]).toBe(1);
    expect(doc.tweens).toEqual([]);
    history.undo();
    expect(history.doc).toEqual(before);
    expect(history.doc.cels.get(celKey('a', 'f1'))!.pixels).toBe(history.doc.cels.get(celKey('a', 'f2'))!.pixels);
  });

  it('shows the same composite shifted by the offset, placed parts included', () => {
    const { doc, before } = run({ op: 'resizeCanvas', width: 10, height: 9, offsetX: 2, offsetY: 3 }, richDocument());
    for (const frameId of ['f1', 'f2']) {
      const shifted = resizePixels(flattenFrameIndices(before, frameId), 8, 6, 10, 9, 2, 3);
      expect(flattenFrameIndices(doc, frameId)).toEqual(shifted);
    }
  });

  it('drops a saved selection pushed off the canvas and undo brings it back', () => {
    const { doc, history } = run({ op: 'resizeCanvas', width: 8, height: 6, offsetX: -1, offsetY: 0 }, richDocument());
    expect(doc.selections).toEqual([]);
    history.undo();
    expect(history.doc.selections.map((selection) => selection.name)).toEqual(['corner']);
  });

  it('keeps the symmetry axes on a smaller canvas', () => {
    const { doc } = run({ op: 'resizeCanvas', width: 3, height: 2, offsetX: -4, offsetY: 1 }, richDocument());
    expect(doc.symmetry).toEqual({ ax2: 0, by2: 4, mirrors: ['x'] });
  });

  it('records nothing for the same size without offsets', () => {
    const { history, result, doc, before } = run({ op: 'resizeCanvas', width: 8, height: 6 }, richDocument());
    expect(result).toEqual({ ok: true, changed: 0 });
    expect(history.canUndo).toBe(false);
    expect(doc).toEqual(before);
  });

  it.each<[Op, string]>([
    [{ op: 'resizeCanvas', width: 201, height: 5 }, 'invalid canvas size (integers 1\u2013200): 201x5'],
    [{ op: 'resizeCanvas', width: '8', height: 5 }, 'invalid canvas size (integers 1\u2013200): "8"x5'],
    [{ op: 'resizeCanvas', width: 8, height: 5, offsetX: 1.5 }, 'invalid offsets (integers): 1.5,undefined'],
    [{ op: 'resizeCanvas', width: 8, height: 5, offsetX: 0, offsetY: null }, 'invalid offsets (integers): 0,null'],
  ])('refuses %j', (op, error) => {
    expect(run(op).result).toEqual({ ok: false, error });
  });
});

describe('scaling the document', () => {
  it('scales pixels, records and placed parts, so the composite is the old one in blocks; undo restores it', () => {
    const { doc, history, before, result } = run({ op: 'scaleDocument', factor: 3 }, richDocument());
    expect(result).toEqual({ ok: true, changed: 0 });
    expect([doc.width, doc.height]).toEqual([24, 18]);
    for (const frameId of ['f1', 'f2']) {
      expect(flattenFrameIndices(doc, frameId)).toEqual(scaleBlocks(flattenFrameIndices(before, frameId), 8, 6, 3));
    }
    expect(doc.cels.get(celKey('a', 'f1'))!.pixels).toBe(doc.cels.get(celKey('a', 'f2'))!.pixels);
    expect(doc.slices[0]).toMatchObject({ x: -3, y: 6, w: 12, h: 12 });
    expect(doc.terrains[0]).toMatchObject({ tile: 12, baseX: 3, baseY: 0 });
    expect(doc.symmetry).toMatchObject({ ax2: 24, by2: 18 });
    expect(doc.clips[0]).toMatchObject({ width: 6, height: 6 });
    expect(doc.selections[0].mask.reduce((sum, value) => sum + value, 0)).toBe(9);
    expect(doc.tweens).toEqual([]);
    history.undo();
    expect(history.doc).toEqual(before);
  });

  it.each<[number, number, unknown, string]>([
    [70, 50, 3, 'scaled size 210x150 exceeds the canvas limit (200); max factor for this document is 2'],
    [120, 10, 2, 'scaled size 240x20 exceeds the canvas limit (200); this document cannot be scaled up'],
    [8, 8, 1, 'factor must be an integer >= 2, got: 1'],
    [8, 8, '2', 'factor must be an integer >= 2, got: "2"'],
  ])('on a %i × %i document refuses factor %j', (width, height, factor, error) => {
    expect(run({ op: 'scaleDocument', factor }, fixtureDocument({ width, height })).result).toEqual({
      ok: false,
      error,
    });
  });

  it('refuses a factor that would take a part past the size limit', () => {
    const document = richDocument();
    document.clips[0] = { ...document.clips[0], width: 80 };
    expect(run({ op: 'scaleDocument', factor: 3 }, document).result).toEqual({
      ok: false,
      error: 'part "P" scaled to 240x6 exceeds the part size limit (200); max factor for this document is 2',
    });
  });
});

describe('undoing a size op', () => {
  it.each<[Op]>([
    [{ op: 'resizeCanvas', width: 5, height: 4 }],
    [{ op: 'resizeCanvas', width: 5, height: 4, offsetX: 1, offsetY: 1 }],
    [{ op: 'scaleDocument', factor: 2 }],
  ])('%j keeps layer and symmetry edits made after it, as they are not recorded', (op) => {
    const history = new History(
      fixtureDocument({ layers: [layer('a')], symmetry: { ax2: 2, by2: 2, mirrors: ['x'] } }),
    );
    expect(executeOp(history, op).ok).toBe(true);
    executeOp(history, { op: 'renameLayer', layerId: 'a', name: 'Body' });
    executeOp(history, { op: 'setLayerVisible', layerId: 'a', visible: false });
    history.doc.symmetry!.mirrors.push('y');
    history.touch();
    history.undo();
    expect([history.doc.width, history.doc.height]).toEqual([2, 2]);
    expect(history.doc.layers).toEqual([layer('a', { name: 'Body', visible: false })]);
    expect(history.doc.symmetry).toEqual({ ax2: 2, by2: 2, mirrors: ['x', 'y'] });
  });

  it('gives back the parts as they were before a scale, whatever later steps did to the scaled parts', () => {
    const outline = { color: 2, width: 1, shape: 'square' as const, place: 'outside' as const };
    const history = new History(richDocument());
    history.doc.clips[0].layers[0].outline = outline;
    const before = cloneDocument(history.doc);
    executeOp(history, { op: 'scaleDocument', factor: 2 });
    executeOp(history, { op: 'addLayer', intoClipId: 'clip-P' });
    // Moving a slot rewrites the part's layer list to keep the outline's colour.
    executeOp(history, { op: 'movePaletteColor', from: 2, to: 1 });
    while (history.undo());
    expect(history.doc).toEqual(before);
  });

  it('keeps symmetry turned on after a resize when the resize is undone, its axes kept on the canvas', () => {
    const history = new History(fixtureDocument({ width: 8, height: 8 }));
    executeOp(history, { op: 'resizeCanvas', width: 12, height: 12 });
    history.doc.symmetry = { ax2: 20, by2: 4, mirrors: ['x'] };
    history.touch();
    history.undo();
    expect(history.doc.symmetry).toEqual({ ax2: 16, by2: 4, mirrors: ['x'] });
  });
});

describe('inside a part', () => {
  it('refuses the whole-document ops and scoping into a part', () => {
    const root = new History(richDocument());
    const inside = { doc: root.doc, apply: () => undefined, clipId: 'clip-P', clipRoot: root };
    expect(executeOp(inside, { op: 'addSlice', name: 'S', x: 0, y: 0, w: 1, h: 1 })).toEqual({
      ok: false,
      error: "op 'addSlice' is not available inside a part \u2014 leave the part first",
    });
    expect(executeOp(root, { op: 'setTileMode', tile: 'x', clipId: 'clip-P' }).ok).toBe(false);
  });
});
