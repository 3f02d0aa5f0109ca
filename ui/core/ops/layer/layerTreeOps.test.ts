import { describe, expect, it } from 'vitest';
import { celKey, getCel } from '../../document/cel';
import { cloneDocument } from '../../document/cloneDocument';
import type { Document } from '../../document/document';
import { cel, fixtureDocument, frame, layer, part, placing } from '../../document/documentFixtures';
import { History } from '../../document/history';
import type { Layer } from '../../document/layer';
import { executeOp } from '../executeOp';
import type { Op } from '../op';

/** Each layer as "id" at the root or "id@parent", bottom to top. */
const tree = (layers: readonly Layer[]) =>
  layers.map((entry) => (entry.parentId ? `${entry.id}@${entry.parentId}` : entry.id));

/** bg, a group g holding a and b, and top; frame f2 restacks the root as top, bg, g. */
function treeDocument(): Document {
  return fixtureDocument({
    palette: { colors: [0, 0xff0000ff, 0x00ff00ff] },
    layers: [
      layer('bg'),
      layer('g', { kind: 'group' }),
      layer('a', { parentId: 'g' }),
      layer('b', { parentId: 'g' }),
      layer('top'),
    ],
    frames: [frame('f1'), frame('f2', ['top', 'bg', 'g', 'a', 'b'])],
    cels: new Map([
      [celKey('a', 'f1'), cel('a', 'f1', Uint8Array.of(1, 0, 0, 0), 'image-shared')],
      [celKey('a', 'f2'), cel('a', 'f2', Uint8Array.of(1, 0, 0, 0), 'image-shared')],
    ]),
  });
}

function run(op: Op, document = treeDocument()) {
  const history = new History(document);
  const before = cloneDocument(document);
  const result = executeOp(history, op);
  return { history, before, result, doc: history.doc };
}

describe('addLayer', () => {
  it.each([
    ['an image layer on top of the root', { op: 'addLayer' }, 'Layer 6', 5, undefined],
    ['a group', { op: 'addLayer', kind: 'group' }, 'Group 6', 5, 'group'],
    ['a layer at the top of a group', { op: 'addLayer', parentId: 'g', name: 'ink' }, 'ink', 4, undefined],
    ['an image layer for an unknown kind', { op: 'addLayer', kind: 'mask' }, 'Layer 6', 5, undefined],
  ])('adds %s', (_case, op, name, index, kind) => {
    const { doc, result, history } = run(op);
    expect(result).toMatchObject({ ok: true, changed: 0, layerId: doc.layers[index].id });
    expect(doc.layers[index]).toMatchObject({ name, visible: true, opacity: 1 });
    expect(doc.layers[index].kind).toBe(kind);
    expect(history.canUndo).toBe(true);
  });

  it('places a part under its name over the whole frame span, and refuses a part inside itself', () => {
    const document = fixtureDocument({
      layers: [placing('use', 'clip-A')],
      frames: [frame('f1'), frame('f2')],
      clips: [part('clip-A')],
    });
    const { doc, result } = run({ op: 'addLayer', kind: 'clip', clipId: 'clip-A' }, document);
    expect(result.ok).toBe(true);
    expect(doc.layers[1]).toMatchObject({ name: 'clip-A', kind: 'clip' });
    expect(doc.layers[1].placement).toEqual({
      clipId: 'clip-A',
      fromFrameId: 'f1',
      toFrameId: 'f2',
      phase: 0,
      repeat: 'loop',
      x: 0,
      y: 0,
      easing: 'linear',
    });
    expect(run({ op: 'addLayer', kind: 'clip', clipId: 'clip-A', intoClipId: 'clip-A' }, doc).result).toEqual({
      ok: false,
      error: 'cannot place part "clip-A" here: it would contain itself (cycle)',
    });
  });
});

describe('layer tree edits', () => {
  it.each([
    ['moveLayer to 99 puts it on top of its target', { op: 'moveLayer', layerId: 'bg', to: 99, parentId: 'g' }, ['g', 'a@g', 'b@g', 'bg@g', 'top']],
    ['moveLayer to -3 puts it at the bottom', { op: 'moveLayer', layerId: 'top', to: -3 }, ['top', 'bg', 'g', 'a@g', 'b@g']],
    ['moveLayer with parentId null leaves the group', { op: 'moveLayer', layerId: 'a', to: 1.9, parentId: null }, ['bg', 'a', 'g', 'b@g', 'top']],
    ['moveLayer takes the subtree along', { op: 'moveLayer', layerId: 'g', to: 2 }, ['bg', 'top', 'g', 'a@g', 'b@g']],
    ['ungroupLayers puts the children in the group\'s place', { op: 'ungroupLayers', groupId: 'g' }, ['bg', 'a', 'b', 'top']],
    ['duplicateLayer puts the copy directly above', { op: 'duplicateLayer', layerId: 'bg' }, ['bg', 'COPY', 'g', 'a@g', 'b@g', 'top']],
    ['deleteLayer takes the subtree with it', { op: 'deleteLayer', layerId: 'g' }, ['bg', 'top']],
  ])('%s', (_case, op, expected) => {
    const { doc, result } = run(op);
    expect(result.ok).toBe(true);
    const known = new Set(['bg', 'g', 'a', 'b', 'top']);
    expect(tree(doc.layers).map((entry) => (known.has(entry.split('@')[0]) ? entry : 'COPY'))).toEqual(expected);
  });

  it.each([
    ['the bottom layer to 0', { op: 'moveLayer', layerId: 'bg' }],
    ['the top layer past the top', { op: 'moveLayer', layerId: 'top', to: 99 }],
    ['a grouped layer into its own group at its place', { op: 'moveLayer', layerId: 'b', to: 1.5, parentId: 'g' }],
    ['a group to its place', { op: 'moveLayer', layerId: 'g', to: 1, parentId: null }],
  ])('moveLayer of %s changes nothing and records nothing', (_case, op) => {
    const { doc, before, result, history } = run(op);
    expect(result).toEqual({ ok: true, changed: 0 });
    expect(history.canUndo).toBe(false);
    expect(doc).toEqual(before);
  });

  it('groupLayers on A and C of A, B, C, D gives group, B, D, the group holding A then C', () => {
    const document = fixtureDocument({ layers: ['A', 'B', 'C', 'D'].map((id) => layer(id)) });
    const { doc, result } = run({ op: 'groupLayers', layerIds: ['C', 'A'] }, document);
    expect(result.ok).toBe(true);
    const groupId = String(result.ok && result.layerId);
    expect(tree(doc.layers)).toEqual([groupId, `A@${groupId}`, `C@${groupId}`, 'B', 'D']);
    expect(doc.layers[0]).toMatchObject({ name: 'Group', kind: 'group', visible: true, opacity: 1 });
  });

  it.each([
    ['groupLayers', { op: 'groupLayers', layerIds: ['bg', 'top'], name: 'pair' }],
    ['ungroupLayers', { op: 'ungroupLayers', groupId: 'g' }],
    ['moveLayer', { op: 'moveLayer', layerId: 'a', parentId: null }],
    ['deleteLayer', { op: 'deleteLayer', layerId: 'g' }],
  ])('%s undoes to the exact previous document in one step, frame orders included', (_case, op) => {
    const { doc, before, result, history } = run(op);
    expect(result.ok).toBe(true);
    expect(doc.frames[1].layerOrder).not.toEqual(before.frames[1].layerOrder);
    expect(history.undo()).toBe(true);
    expect(history.canUndo).toBe(false);
    expect(doc).toEqual(before);
  });

  it('duplicateLayer of a group copies its cels with new images, keeping their links', () => {
    const { doc, result } = run({ op: 'duplicateLayer', layerId: 'g', name: 'twin' });
    expect(result.ok).toBe(true);
    expect(doc.layers.map((entry) => entry.name)).toEqual(['bg', 'g', 'a', 'b', 'twin', 'a', 'b', 'top']);
    const copyOfA = doc.layers[5];
    expect(copyOfA.parentId).toBe(doc.layers[4].id);
    const [first, second] = [getCel(doc, copyOfA.id, 'f1')!, getCel(doc, copyOfA.id, 'f2')!];
    expect(first.imageId).toBe(second.imageId);
    expect(first.pixels).toBe(second.pixels);
    expect(first.imageId).not.toBe('image-shared');
    first.pixels[3] = 2;
    expect(Array.from(getCel(doc, 'a', 'f1')!.pixels)).toEqual([1, 0, 0, 0]);
  });

  it('deleteLayer removes the tween spans on the layers and puts them back on undo', () => {
    const document = treeDocument();
    const wave = { axis: 'x' as const, amplitude: 1, wavelength: 4, cycles: 1 };
    document.tweens = ['a', 'bg', 'b'].map((layerId) => ({
      id: `tween-${layerId}`,
      layerId,
      fromFrameId: 'f1',
      toFrameId: 'f2',
      easing: 'linear' as const,
      wave,
    }));
    const { doc, before, history } = run({ op: 'deleteLayer', layerId: 'g' }, document);
    expect(doc.tweens.map((span) => span.id)).toEqual(['tween-bg']);
    expect(doc.cels.size).toBe(0);
    history.undo();
    expect(doc).toEqual(before);
  });

  it('deleting the last placement of a part drops the part in the same undo step', () => {
    const document = fixtureDocument({ layers: [layer('bg'), placing('use', 'clip-A')], clips: [part('clip-A')] });
    const { doc, before, history } = run({ op: 'deleteLayer', layerId: 'use' }, document);
    expect(doc.clips).toEqual([]);
    history.undo();
    expect(doc).toEqual(before);
  });

  it.each([
    [{ op: 'addLayer', parentId: 'nope' }, 'unknown parent: nope'],
    [{ op: 'addLayer', parentId: 'a' }, 'parent is not a group: a'],
    [{ op: 'addLayer', kind: 'clip' }, "addLayer kind:'clip' needs clipId \u2014 the part to place (ulo_describe.clips[].id)"],
    [{ op: 'addLayer', kind: 'clip', clipId: 'clip-X' }, 'unknown clip: clip-X'],
    [{ op: 'addLayer', clipId: 'clip-X' }, "clipId on addLayer names the part to PLACE (kind:'clip'); to add a layer INSIDE a part pass intoClipId"],
    [{ op: 'addLayer', name: 7 }, 'name must be a string, got: 7'],
    [{ op: 'duplicateLayer', layerId: 'nope' }, 'unknown layer: nope'],
    [{ op: 'deleteLayer', layerId: 'nope' }, 'unknown layer: nope'],
    [{ op: 'moveLayer', layerId: 'a', parentId: 'nope' }, 'unknown parent: nope'],
    [{ op: 'moveLayer', layerId: 'a', parentId: 'bg' }, 'parent is not a group: bg'],
    [{ op: 'moveLayer', layerId: 'g', parentId: 'g' }, 'cannot move a layer into itself'],
    [{ op: 'moveLayer', layerId: 'a', to: '2' }, 'to must be a number, got: "2"'],
    [{ op: 'groupLayers', layerIds: [] }, 'no layers to group'],
    [{ op: 'groupLayers', layerIds: 'a' }, 'layerIds must be a list of layer ids, got: "a"'],
    [{ op: 'groupLayers', layerIds: ['a', 'nope'] }, 'unknown layer in selection'],
    [{ op: 'groupLayers', layerIds: ['a', 'bg'] }, 'can only group layers at the same level'],
    [{ op: 'ungroupLayers', groupId: 'nope' }, 'unknown layer: nope'],
    [{ op: 'ungroupLayers', groupId: 'a' }, 'not a group: a'],
  ])('refuses %j, changing nothing', (op, error) => {
    const { doc, before, result, history } = run(op);
    expect(result).toEqual({ ok: false, error });
    expect(doc).toEqual(before);
    expect(history.revision).toBe(0);
  });

  it('moveLayer refuses to move a group into a group nested inside it, changing nothing', () => {
    const document = fixtureDocument({
      layers: [layer('outer', { kind: 'group' }), layer('inner', { kind: 'group', parentId: 'outer' }), layer('x')],
    });
    const { doc, before, result } = run({ op: 'moveLayer', layerId: 'outer', parentId: 'inner' }, document);
    expect(result).toEqual({ ok: false, error: 'cannot move a layer into itself' });
    expect(doc).toEqual(before);
  });

  it.each([
    ['the only layer', [layer('solo')], 'solo'],
    ['a group that holds every other layer', [layer('g', { kind: 'group' }), layer('a', { parentId: 'g' })], 'g'],
  ])('deleteLayer refuses to delete %s', (_case, layers, layerId) => {
    expect(run({ op: 'deleteLayer', layerId }, fixtureDocument({ layers })).result).toEqual({
      ok: false,
      error: 'cannot delete the last image layer',
    });
  });
});
