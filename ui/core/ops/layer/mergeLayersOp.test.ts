import { describe, expect, it } from 'vitest';
import { celKey, getCel } from '../../document/cel';
import { cloneDocument } from '../../document/cloneDocument';
import type { Document } from '../../document/document';
import { cel, fixtureDocument, frame, layer, part, placing } from '../../document/documentFixtures';
import { History } from '../../document/history';
import { executeOp } from '../executeOp';
import type { Op } from '../op';

/**
 * Under `under`, lo and hi hold the same linked images in f1, f2 and f4;
 * f3 holds nothing, and f4 stacks hi below lo.
 */
function mergeDocument(): Document {
  const linked = (layerId: string, imageId: string, pixels: number[]) =>
    ['f1', 'f2', 'f4'].map(
      (frameId) => [celKey(layerId, frameId), cel(layerId, frameId, Uint8Array.from(pixels), imageId)] as const,
    );
  const wave = { axis: 'x' as const, amplitude: 1, wavelength: 4, cycles: 1 };
  return fixtureDocument({
    palette: { colors: [0, 0xff0000ff, 0x00ff00ff] },
    layers: [layer('under'), layer('lo'), layer('hi', { label: '#3E63DD' })],
    frames: [frame('f1'), frame('f2'), frame('f3'), frame('f4', ['under', 'hi', 'lo'])],
    cels: new Map([...linked('lo', 'image-lo', [1, 1, 0, 0]), ...linked('hi', 'image-hi', [0, 2, 2, 0])]),
    tweens: [{ id: 'tween-1', layerId: 'hi', fromFrameId: 'f1', toFrameId: 'f2', easing: 'linear', wave }],
  });
}

function run(op: Op, document = mergeDocument()) {
  const history = new History(document);
  const before = cloneDocument(document);
  const result = executeOp(history, op);
  return { history, before, result, doc: history.doc };
}

describe('mergeLayers', () => {
  it("flattens siblings in the top member's place, frames on the same images and order sharing one image", () => {
    const { doc, result } = run({ op: 'mergeLayers', layerIds: ['hi', 'lo'] });
    expect(result.ok).toBe(true);
    const mergedId = String(result.ok && result.layerId);
    const merged = { id: mergedId, name: 'hi', visible: true, opacity: 1, label: '#3E63DD' };
    expect(doc.layers).toEqual([layer('under'), merged]);
    const pixelsAt = (frameId: string) => {
      const found = getCel(doc, mergedId, frameId);
      return found && Array.from(found.pixels);
    };
    expect(['f1', 'f2', 'f3', 'f4'].map(pixelsAt)).toEqual([[1, 2, 2, 0], [1, 2, 2, 0], undefined, [1, 1, 2, 0]]);
    expect(getCel(doc, mergedId, 'f1')!.imageId).toBe(getCel(doc, mergedId, 'f2')!.imageId);
    expect(getCel(doc, mergedId, 'f4')!.imageId).not.toBe(getCel(doc, mergedId, 'f1')!.imageId);
    expect([...doc.cels.keys()].filter((key) => !key.startsWith(mergedId))).toEqual([]);
    expect(doc.tweens).toEqual([]);
    expect(doc.frames[3].layerOrder).toBeUndefined();
  });

  it('of one group flattens the group, hidden members contributing nothing', () => {
    const document = mergeDocument();
    document.layers = [
      layer('under'),
      layer('g', { kind: 'group' }),
      layer('lo', { parentId: 'g' }),
      layer('hi', { parentId: 'g', visible: false }),
    ];
    document.frames = [frame('f1')];
    const { doc, result } = run({ op: 'mergeLayers', layerIds: ['g'], name: 'flat' }, document);
    const mergedId = String(result.ok && result.layerId);
    expect(doc.layers.map((entry) => entry.name)).toEqual(['under', 'flat']);
    expect(Array.from(getCel(doc, mergedId, 'f1')!.pixels)).toEqual([1, 1, 0, 0]);
  });

  it('bakes a placed part in, drops the part it no longer places, and undoes both in one step', () => {
    const clip = part('clip-A', [layer('p1')]);
    clip.cels.set(celKey('p1', 'pf1'), cel('p1', 'pf1', Uint8Array.of(0, 0, 2, 2)));
    const document = fixtureDocument({
      palette: { colors: [0, 0xff0000ff, 0x00ff00ff] },
      layers: [layer('bg'), placing('use', 'clip-A')],
      cels: new Map([[celKey('bg', 'f1'), cel('bg', 'f1', Uint8Array.of(1, 0, 0, 1))]]),
      clips: [clip],
    });
    const { history, before, result, doc } = run({ op: 'mergeLayers', layerIds: ['bg', 'use'] }, document);
    expect(Array.from(getCel(doc, String(result.ok && result.layerId), 'f1')!.pixels)).toEqual([1, 0, 2, 2]);
    expect(doc.clips).toEqual([]);
    history.undo();
    expect(history.doc).toEqual(before);
  });

  it('undoes to the exact previous document in one step', () => {
    const { history, before, result } = run({ op: 'mergeLayers', layerIds: ['lo', 'hi'] });
    expect(result.ok).toBe(true);
    expect(history.undo()).toBe(true);
    expect(history.canUndo).toBe(false);
    expect(history.doc).toEqual(before);
  });

  it.each([
    [{ op: 'mergeLayers', layerIds: [] }, 'no layers to merge'],
    [{ op: 'mergeLayers', layerIds: ['nope', 'lo', 'lo'] }, 'duplicate layer in selection'],
    [{ op: 'mergeLayers', layerIds: ['lo', 'nope', 'gone'] }, 'unknown layer: nope'],
    [{ op: 'mergeLayers', layerIds: ['lo'] }, 'select two or more layers (or one group) to merge'],
    [{ op: 'mergeLayers', layerIds: ['lo', 'hi'], name: false }, 'name must be a string, got: false'],
  ])('refuses %j, changing nothing', (op, error) => {
    const { history, before, result } = run(op);
    expect(result).toEqual({ ok: false, error });
    expect(history.doc).toEqual(before);
  });

  it('refuses members at different levels', () => {
    const document = mergeDocument();
    document.layers = [layer('g', { kind: 'group' }), layer('lo', { parentId: 'g' }), layer('hi')];
    expect(run({ op: 'mergeLayers', layerIds: ['lo', 'hi'] }, document).result).toEqual({
      ok: false,
      error: 'can only merge layers at the same level',
    });
  });
});
