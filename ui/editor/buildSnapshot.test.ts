import { describe, expect, it } from 'vitest';
import { celKey, getCel } from '../core/document/cel';
import type { Document } from '../core/document/document';
import { cel, fixtureDocument, frame, layer, part, placing } from '../core/document/documentFixtures';
import { History } from '../core/document/history';
import { addLayersCommand } from '../core/document/layerCommands';
import { applyPaletteVariant } from '../core/raster/applyPaletteVariant';
import { flattenFrameView } from '../core/raster/blendFrame';
import { executeOp } from '../core/ops/executeOp';
import type { Op } from '../core/ops/op';
import { buildSnapshot } from './buildSnapshot';
import type { EditorSnapshot } from './editorSnapshot';
import { emptyRenderCache, type RenderCache } from './renderCache';
import { animationDocument } from './snapshotFixtures';

/** A history with its cache, built once for its first frame. */
function built(document: Document) {
  const history = new History(document);
  const cache = emptyRenderCache();
  const frameId = document.frames[0].id;
  const rebuild = (id = frameId) => buildSnapshot(history, id, cache);
  return { history, cache, rebuild, first: rebuild() };
}

function run(history: History, op: Op): void {
  expect(executeOp(history, op)).toMatchObject({ ok: true });
}

function allComposites(snapshot: EditorSnapshot, document: Document): Uint8Array[] {
  return document.frames.map((entry) => snapshot.compositeOf(entry.id));
}

/** What the frame looks like flattened from scratch, with the active variant. */
function freshComposite(document: Document, frameId: string): Uint8Array {
  return flattenFrameView(applyPaletteVariant(document), frameId);
}

const dot = (x: number, y: number, color: string) => ({ pixels: [{ x, y, color }] });

describe('buildSnapshot on a 100-frame document', () => {
  const shape = { width: 8, height: 8, layers: 3, frames: 100 };

  it('recomputes only the composite of the frame whose cel changed', () => {
    const { history, rebuild, first } = built(animationDocument(shape));
    const before = allComposites(first, history.doc);
    run(history, { op: 'drawPixels', layerId: 'layer-1', frameId: 'frame-7', ...dot(3, 3, '#28c828') });
    const next = rebuild();
    const after = allComposites(next, history.doc);
    after.forEach((composite, index) => {
      if (index === 7) expect(composite).not.toBe(before[7]);
      else expect(composite).toBe(before[index]);
    });
    expect(after[7]).toEqual(freshComposite(history.doc, 'frame-7'));
    expect(next.cels.get(celKey('layer-1', 'frame-7'))).not.toBe(first.cels.get(celKey('layer-1', 'frame-7')));
    expect(next.cels.get(celKey('layer-1', 'frame-8'))).toBe(first.cels.get(celKey('layer-1', 'frame-8')));
    expect(next.canvasSize).toBe(first.canvasSize);
  });

  it.each([
    ['keeps the composites of the frames a pasted layer has no cel in', false, [3]],
    ['makes every composite again when the pasted layer is the base of a clipped one', true, null],
  ])('%s', (_, clipAbove, changedFrames) => {
    const document = animationDocument(shape);
    if (clipAbove) document.layers[2].clipped = true;
    const { history, rebuild, first } = built(document);
    const before = allComposites(first, history.doc);
    const pixels = new Uint8Array(shape.width * shape.height).fill(2);
    const pasted = addLayersCommand([layer('pasted')], [cel('pasted', 'frame-3', pixels)], 2);
    for (const step of ['do', 'undo'] as const) {
      if (step === 'do') history.apply(pasted);
      else history.undo();
      const shown = allComposites(rebuild(), history.doc);
      shown.forEach((composite, index) => {
        const kept = changedFrames !== null && !changedFrames.includes(index);
        if (kept) expect(composite).toBe(before[index]);
        else expect(composite).not.toBe(before[index]);
        expect(composite).toEqual(freshComposite(history.doc, `frame-${index}`));
      });
    }
  });

  it('gives every composite and image a new object when the palette variant changes, with fresh bytes', () => {
    const document = animationDocument(shape);
    document.palette.variants = [{ id: 'variant-dusk', name: 'Dusk', colors: [null, 0x102030ff, null, 0xffffff80] }];
    const { history, rebuild, first } = built(document);
    const before = allComposites(first, history.doc);
    history.doc.palette.activeVariantId = 'variant-dusk';
    history.touch();
    const next = rebuild();
    const after = allComposites(next, history.doc);
    after.forEach((composite, index) => {
      expect(composite).not.toBe(before[index]);
      expect(composite).toEqual(freshComposite(history.doc, `frame-${index}`));
    });
    for (const [key, image] of next.cels) {
      expect(image).not.toBe(first.cels.get(key));
      expect(image?.pixels).toEqual(first.cels.get(key)?.pixels);
      expect(image?.palette).toBe(next.palette);
    }
    expect(next.palette[1]).toBe('#102030');
    expect(next.paletteBase[1]).toBe(first.palette[1]);
    expect(next.paletteOverrides.slice(0, 4)).toEqual([false, true, false, true]);
  });

  it('keeps every object when nothing changed but the revision', () => {
    const { history, rebuild, first } = built(animationDocument(shape));
    const before = allComposites(first, history.doc);
    history.touch();
    const next = rebuild();
    expect(allComposites(next, history.doc)).toEqual(before);
    allComposites(next, history.doc).forEach((composite, index) => expect(composite).toBe(before[index]));
    expect(next.cels).toBe(first.cels);
    expect(next.celLinks).toBe(first.celLinks);
    for (const [layerId, crop] of next.layerCrops) expect(crop).toBe(first.layerCrops.get(layerId));
  });

  it('recomposes every frame when a layer is hidden and shown again', () => {
    const { history, rebuild, first } = built(animationDocument(shape));
    const before = allComposites(first, history.doc);
    run(history, { op: 'setLayerVisible', layerId: 'layer-2', visible: false });
    const hidden = allComposites(rebuild(), history.doc);
    hidden.forEach((composite, index) => {
      expect(composite).not.toBe(before[index]);
      expect(composite).toEqual(freshComposite(history.doc, `frame-${index}`));
    });
    run(history, { op: 'setLayerVisible', layerId: 'layer-2', visible: true });
    const shown = allComposites(rebuild(), history.doc);
    shown.forEach((composite, index) => expect(composite).toEqual(before[index]));
  });

  it.each<[string, Op | null, boolean]>([
    ['another frame shown (a playback step)', null, false],
    ['a cel drawn', { op: 'drawPixels', layerId: 'layer-1', frameId: 'frame-7', ...dot(3, 3, '#28c828') }, true],
    ['a palette colour changed', { op: 'setPaletteColor', index: 1, color: '#00ff00' }, true],
    ['a layer hidden', { op: 'setLayerVisible', layerId: 'layer-2', visible: false }, true],
  ])('the composite revision after %s: changed %s', (_name, op, changes) => {
    const { history, rebuild, first } = built(animationDocument(shape));
    if (op) run(history, op);
    const next = rebuild('frame-5');
    expect(next.compositeRevision !== first.compositeRevision).toBe(changes);
    // Asked again while it stays, a composite is the very picture made before.
    if (!changes) allComposites(next, history.doc).forEach((composite, index) => expect(composite).toBe(first.compositeOf(`frame-${index}`)));
  });
});

describe('the rows a snapshot shows', () => {
  const rowLists = (snapshot: EditorSnapshot) => ({ frames: snapshot.frames, layers: snapshot.layers, tweens: snapshot.tweens, tags: snapshot.tags });
  type RowList = keyof ReturnType<typeof rowLists>;

  it.each<[string, Op | null, RowList | null, number]>([
    ['another frame shown (a playback step)', null, null, -1],
    ['a layer renamed', { op: 'renameLayer', layerId: 'layer-1', name: 'Sky' }, 'layers', 1],
    ['a frame given another duration', { op: 'setFrameDuration', frameId: 'frame-2', durationMs: 250 }, 'frames', 2],
    ['a tag renamed', { op: 'setTag', tagId: 'tag-walk', name: 'run' }, 'tags', 0],
    ['a cel drawn', { op: 'drawPixels', layerId: 'layer-0', frameId: 'frame-3', ...dot(1, 1, '#28c828') }, null, -1],
  ])('after %s are the last ones, but for the one row that changed', (_name, op, changedList, changedRow) => {
    const document = animationDocument({ width: 8, height: 8, layers: 3, frames: 6 });
    document.tags = [{ id: 'tag-walk', name: 'walk', fromFrameId: 'frame-1', toFrameId: 'frame-3', direction: 'forward', color: '#ff0000' }];
    const { history, rebuild, first } = built(document);
    if (op) run(history, op);
    const next = rowLists(rebuild('frame-4'));
    const last = rowLists(first);
    for (const list of Object.keys(next) as RowList[]) {
      if (list !== changedList) {
        expect(next[list]).toBe(last[list]);
        continue;
      }
      expect(next[list]).not.toBe(last[list]);
      (next[list] as readonly unknown[]).forEach((row, index) => {
        if (index === changedRow) expect(row).not.toEqual(last[list][index]);
        else expect(row).toBe(last[list][index]);
      });
    }
  });
});

describe('buildSnapshot', () => {
  it('recomposes a frame whose layer moved into a hidden group, though no layer changed place', () => {
    const document = fixtureDocument({
      layers: [layer('G', { kind: 'group', visible: false }), layer('A')],
      cels: new Map([[celKey('A', 'f1'), cel('A', 'f1', Uint8Array.of(1, 1, 1, 1))]]),
      palette: { colors: [0, 0xff0000ff] },
    });
    const { history, rebuild, first } = built(document);
    expect(first.compositePixels[3]).toBe(255);
    run(history, { op: 'moveLayer', layerId: 'A', to: 0, parentId: 'G' });
    expect(history.doc.layers.map((entry) => entry.id)).toEqual(['G', 'A']);
    expect(rebuild().compositePixels).toEqual(new Uint8Array(16));
  });

  it('reads a cel written in place by an undo, and an image made anew by a link', () => {
    const document = fixtureDocument({
      layers: [layer('A')],
      frames: [frame('f1'), frame('f2')],
      cels: new Map([
        [celKey('A', 'f1'), cel('A', 'f1', Uint8Array.of(1, 0, 0, 0))],
        [celKey('A', 'f2'), cel('A', 'f2', Uint8Array.of(0, 1, 0, 0))],
      ]),
      palette: { colors: [0, 0xff0000ff, 0x00ff00ff] },
    });
    const { history, rebuild } = built(document);
    run(history, { op: 'drawPixels', layerId: 'A', frameId: 'f1', ...dot(1, 1, '#00ff00') });
    expect(rebuild().cels.get(celKey('A', 'f1'))?.pixels).toEqual(Uint8Array.of(1, 0, 0, 2));
    history.undo();
    expect(rebuild().cels.get(celKey('A', 'f1'))?.pixels).toEqual(Uint8Array.of(1, 0, 0, 0));
    run(history, { op: 'linkCels', layerId: 'A', frameIds: ['f1', 'f2'], sourceFrameId: 'f2' });
    const linked = rebuild('f2');
    expect(linked.cels.get(celKey('A', 'f1'))).toBe(linked.cels.get(celKey('A', 'f2')));
    expect(linked.compositeOf('f1')).toEqual(linked.compositeOf('f2'));
    expect(linked.celLinks.get(celKey('A', 'f1'))).toBe('g0');
    expect(linked.celLinks.get(celKey('A', 'f2'))).toBe('g0');
  });

  it('drops a cel that is taken away, also when the colours change at the same time', () => {
    const document = fixtureDocument({
      layers: [layer('A')],
      frames: [frame('f1'), frame('f2')],
      cels: new Map([
        [celKey('A', 'f1'), cel('A', 'f1', Uint8Array.of(1, 0, 0, 0))],
        [celKey('A', 'f2'), cel('A', 'f2', Uint8Array.of(0, 1, 0, 0))],
      ]),
      palette: { colors: [0, 0xff0000ff] },
    });
    const { history, rebuild, first } = built(document);
    const composite = first.compositeOf('f2');
    history.doc.cels.delete(celKey('A', 'f1'));
    history.touch();
    const next = rebuild();
    expect([...next.cels.keys()]).toEqual([celKey('A', 'f2')]);
    expect(next.compositePixels).toEqual(new Uint8Array(16));
    expect(next.compositeOf('f2')).toBe(composite);
    expect(next.layerCrops.get('A')).toEqual({ x: 1, y: 0, w: 1, h: 1 });
    history.doc.cels.delete(celKey('A', 'f2'));
    history.doc.palette.colors[1] = 0x00ff00ff;
    history.touch();
    const emptied = rebuild();
    expect(emptied.cels.size).toBe(0);
    expect(emptied.layerCrops.get('A')).toBeNull();
  });

  it('shows an empty image as null and crops each layer to its pixels over all frames', () => {
    const document = fixtureDocument({
      width: 4,
      height: 4,
      layers: [layer('A'), layer('B')],
      frames: [frame('f1'), frame('f2')],
      cels: new Map([
        [celKey('A', 'f1'), cel('A', 'f1', Uint8Array.from({ length: 16 }, (_, i) => (i === 5 ? 1 : 0)))],
        [celKey('A', 'f2'), cel('A', 'f2', Uint8Array.from({ length: 16 }, (_, i) => (i === 14 ? 1 : 0)))],
        [celKey('B', 'f1'), cel('B', 'f1', new Uint8Array(16))],
      ]),
      palette: { colors: [0, 0xff0000ff] },
    });
    const { history, rebuild, first } = built(document);
    expect(first.cels.get(celKey('B', 'f1'))).toBeNull();
    expect(first.layerCrops.get('A')).toEqual({ x: 1, y: 1, w: 2, h: 3 });
    expect(first.layerCrops.get('B')).toBeNull();
    run(history, { op: 'drawPixels', layerId: 'A', frameId: 'f2', ...dot(3, 0, '#ff0000') });
    expect(rebuild().layerCrops.get('A')).toEqual({ x: 1, y: 0, w: 3, h: 4 });
  });

  it('shows only the solo layer, and everything again once that layer is deleted', () => {
    const document = animationDocument({ width: 4, height: 4, layers: 3, frames: 2 });
    const { history, cache, rebuild, first } = built(document);
    cache.soloLayerId = 'layer-1';
    const solo = rebuild();
    expect(solo.compositePixels).not.toBe(first.compositePixels);
    const onlyLayer1 = structuredClone(history.doc);
    onlyLayer1.layers = onlyLayer1.layers.filter((entry) => entry.id === 'layer-1');
    expect(solo.compositePixels).toEqual(flattenFrameView(onlyLayer1, 'frame-0'));
    run(history, { op: 'deleteLayer', layerId: 'layer-1' });
    expect(rebuild().compositePixels).toEqual(freshComposite(history.doc, 'frame-0'));
  });

  it('leaves out tags and tween spans whose frames are gone, and gives tags their frame indices', () => {
    const document = fixtureDocument({
      layers: [layer('A')],
      frames: [frame('f1'), frame('f2'), frame('f3')],
      tags: [
        { id: 'tag-kept', name: 'kept', fromFrameId: 'f3', toFrameId: 'f1', direction: 'pingpong', color: '#6E7074' },
        { id: 'tag-cut', name: 'cut', fromFrameId: 'f1', toFrameId: 'f-gone', direction: 'forward', color: '#6E7074' },
      ],
      tweens: [
        { id: 'tween-long', layerId: 'A', fromFrameId: 'f1', toFrameId: 'f3', easing: 'linear', params: { kind: 'rotate', degrees: 0 } },
        { id: 'tween-one', layerId: 'A', fromFrameId: 'f2', toFrameId: 'f2', easing: 'linear', params: { kind: 'rotate', degrees: 0 } },
      ],
    });
    const { first } = built(document);
    expect(first.tags).toEqual([
      { id: 'tag-kept', name: 'kept', from: 2, to: 0, direction: 'pingpong', color: '#6E7074' },
    ]);
    expect(first.tweens).toEqual([
      { id: 'tween-long', layerId: 'A', frameIds: ['f1', 'f2', 'f3'], easing: 'linear', kind: 'rotate' },
    ]);
  });

  it('names a missing part "?" with frame indices of -1 when an end frame is gone', () => {
    const lost = placing('P', 'clip-gone');
    lost.placement = { ...lost.placement!, toFrameId: 'f-gone' };
    const { first } = built(fixtureDocument({ layers: [layer('A'), lost] }));
    expect(first.layers[1]).toMatchObject({
      id: 'P',
      kind: 'clip',
      placement: { clipId: 'clip-gone', clipName: '?', from: -1, to: -1, clipFrames: 0, durationMismatch: 0 },
    });
  });

  it('renders part layers, keeps renders and thumbnails while the part is unchanged, and follows a part edit', () => {
    const figure = part('clip-A', [layer('PL')]);
    figure.cels.set(celKey('PL', 'pf1'), cel('PL', 'pf1', Uint8Array.of(1, 0, 0, 0)));
    const document = fixtureDocument({
      layers: [layer('A'), placing('P', 'clip-A', { placement: { ...placing('P', 'clip-A').placement!, x: 1, y: 1 } })],
      cels: new Map([[celKey('A', 'f1'), cel('A', 'f1', Uint8Array.of(2, 0, 0, 0))]]),
      palette: { colors: [0, 0xff0000ff, 0x00ff00ff] },
      clips: [figure],
    });
    const { history, rebuild, first } = built(document);
    const render = first.cels.get(celKey('P', 'f1'));
    expect(render?.pixels).toEqual(Uint8Array.of(0, 0, 0, 1));
    expect(first.layerCrops.get('P')).toEqual({ x: 1, y: 1, w: 1, h: 1 });
    expect(first.clips).toMatchObject([{ id: 'clip-A', frames: 1, usedBy: 1, thumb: { pixels: Uint8Array.of(1, 0, 0, 0) } }]);

    run(history, { op: 'drawPixels', layerId: 'A', frameId: 'f1', ...dot(1, 0, '#00ff00') });
    const rootEdit = rebuild();
    expect(rootEdit.cels.get(celKey('P', 'f1'))).toBe(render);
    expect(rootEdit.clips[0].thumb).toBe(first.clips[0].thumb);

    run(history, { op: 'drawPixels', clipId: 'clip-A', layerId: 'PL', frameId: 'pf1', ...dot(0, 0, '#00ff00') });
    const partEdit = rebuild();
    expect(partEdit.cels.get(celKey('P', 'f1'))?.pixels).toEqual(Uint8Array.of(0, 0, 0, 2));
    expect(partEdit.clips[0].thumb?.pixels).toEqual(Uint8Array.of(2, 0, 0, 0));
    expect(partEdit.compositePixels).toEqual(freshComposite(history.doc, 'f1'));
  });

  it('lists layers in the frame’s own order with the rule that orders them', () => {
    const document = fixtureDocument({
      layers: [layer('A'), layer('B', { locked: true }), layer('C', { clipped: true })],
      frames: [frame('f1'), frame('f2', ['C', 'A', 'B']), frame('f3')],
    });
    const { rebuild, first } = built(document);
    expect(first.layerOrderRule).toBeNull();
    expect(first.layers).toEqual([
      { id: 'A', name: 'A', visible: true, opacity: 1 },
      { id: 'B', name: 'B', visible: true, locked: true, canClip: true, opacity: 1 },
      { id: 'C', name: 'C', visible: true, clipped: true, canClip: true, opacity: 1 },
    ]);
    const third = rebuild('f3');
    expect(third.layers.map((row) => row.id)).toEqual(['C', 'A', 'B']);
    expect(third.layerOrderRule).toEqual({ frameIndex: 1, movedLayerIds: ['C', 'A', 'B'] });
  });

  it('answers the empty composite for a frame that is gone', () => {
    const { first, cache } = built(animationDocument({ width: 2, height: 3, layers: 1, frames: 1 }));
    expect(first.compositeOf('frame-gone')).toEqual(new Uint8Array(24));
    expect(first.compositeOf('frame-gone')).toBe((cache as RenderCache).emptyComposite);
  });

  it('reads every image again after a canvas resize, with a new canvas size object', () => {
    const { history, rebuild, first } = built(animationDocument({ width: 4, height: 4, layers: 1, frames: 1 }));
    run(history, { op: 'resizeCanvas', width: 6, height: 5, offsetX: 1, offsetY: 0 });
    const next = rebuild();
    expect(next.canvasSize).toEqual({ width: 6, height: 5 });
    expect(next.canvasSize).not.toBe(first.canvasSize);
    expect(next.cels.get(celKey('layer-0', 'frame-0'))?.pixels).toEqual(getCel(history.doc, 'layer-0', 'frame-0')?.pixels);
    expect(next.compositePixels).toEqual(freshComposite(history.doc, 'frame-0'));
  });
});
