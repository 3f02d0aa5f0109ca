import { describe, expect, it } from 'vitest';
import { History } from '../core/document/history';
import { applyPaletteVariant } from '../core/raster/applyPaletteVariant';
import { flattenFrameView } from '../core/raster/blendFrame';
import { pickPixels, samplePositions } from '../core/raster/sampledFrame';
import { CompositeCache } from './compositeCache';
import { EditorApi } from './editorApi';
import { ManualFrames } from './editorFixtures';
import { animationDocument } from './snapshotFixtures';
import { celKey } from '../core/document/cel';

/** A picture of `bytes` bytes. */
const picture = (bytes: number) => new Uint8Array(bytes);

describe('CompositeCache', () => {
  it('lets the composites asked for longest ago go first once over its budget, counting their bytes', () => {
    const cache = new CompositeCache(300);
    cache.set('a', picture(100));
    cache.set('b', picture(100));
    cache.set('c', picture(100));
    // Two builds later none of them is shown any more; asking for "a" makes "b" the oldest.
    cache.nextBuild();
    cache.nextBuild();
    cache.get('a');
    cache.nextBuild();
    cache.nextBuild();
    cache.set('d', picture(100));
    expect([...cache.keys()]).toEqual(['c', 'a', 'd']);
    expect(cache.byteSize).toBe(300);
    cache.nextBuild();
    cache.nextBuild();
    cache.set('e', picture(250));
    expect([...cache.keys()]).toEqual(['e']);
    expect(cache.byteSize).toBe(250);
    cache.set('e', picture(40));
    cache.delete('missing');
    expect(cache.byteSize).toBe(40);
    cache.clear();
    expect([cache.size, cache.byteSize]).toEqual([0, 0]);
  });

  it('counts a picture shared by frames once and finds it by content until the last frame lets it go', () => {
    const cache = new CompositeCache(1000);
    const shared = picture(100);
    cache.set('a', shared, 'same list');
    cache.set('b', shared, 'same list');
    cache.set('c', picture(100), 'other list');
    expect(cache.byteSize).toBe(200);
    cache.delete('a');
    expect([cache.byteSize, cache.withContent('same list')]).toEqual([200, shared]);
    cache.set('b', picture(100), 'newer list');
    expect([cache.byteSize, cache.withContent('same list')]).toEqual([200, undefined]);
    cache.clear();
    expect(cache.withContent('other list')).toBeUndefined();
  });

  it('keeps every composite asked for in the latest build or the one before, past the budget', () => {
    const cache = new CompositeCache(100);
    cache.set('shown before', picture(100));
    cache.nextBuild();
    cache.set('shown', picture(100));
    cache.set('onion', picture(100));
    expect([...cache.keys()]).toEqual(['shown before', 'shown', 'onion']);
    cache.nextBuild();
    expect([...cache.keys()]).toEqual(['shown', 'onion']);
    cache.get('onion');
    cache.nextBuild();
    expect([...cache.keys()]).toEqual(['onion']);
    // A composite larger than the whole budget stays while it is shown.
    cache.set('huge', picture(1000));
    expect(cache.get('huge')).toHaveLength(1000);
  });
});

describe('frame composites of the editor', () => {
  const frameBytes = 16 * 16 * 4;

  function playing(budgetFrames: number) {
    const frames = new ManualFrames();
    const editor = new EditorApi({ toolStorage: null, frameScheduler: frames, compositeBudgetBytes: budgetFrames * frameBytes });
    const history = new History(animationDocument({ width: 16, height: 16, layers: 3, frames: 12 }));
    editor.attachEditor(history, null);
    return { editor, history };
  }

  it('stay within the budget while every frame is played, the shown one and the one before kept', () => {
    const { editor, history } = playing(4);
    for (let round = 0; round < 2; round++) {
      for (const { id } of history.doc.frames) {
        editor.setActiveFrame(id);
        const shown = editor.compositePixels;
        expect(shown).toEqual(flattenFrameView(applyPaletteVariant(history.doc), id));
        expect(editor.compositeCacheBytes).toBeLessThanOrEqual(4 * frameBytes);
        // Asking again, as each render of the stage does, gives the very same picture.
        expect(editor.frameComposite(id)).toBe(shown);
      }
    }
  });

  it('are made again only for the frames an edit changed, and again after being let go', () => {
    const { editor, history } = playing(12);
    const ids = history.doc.frames.map((frame) => frame.id);
    const before = ids.map((id) => editor.frameComposite(id));
    editor.setActiveFrame(ids[5]);
    editor.setActiveLayer('layer-1');
    editor.setCurrentColor('#28c828');
    editor.setPixel(3, 3);
    const after = ids.map((id) => editor.frameComposite(id));
    expect(after.map((pixels, i) => pixels === before[i])).toEqual(ids.map((id) => id !== ids[5]));
    expect(after[5]).toEqual(flattenFrameView(applyPaletteVariant(history.doc), ids[5]));

    const small = playing(2);
    const first = small.editor.frameComposite('frame-0');
    for (const { id } of small.history.doc.frames.slice(1)) small.editor.setActiveFrame(id);
    const again = small.editor.frameComposite('frame-0');
    expect(again).not.toBe(first);
    expect(again).toEqual(first);
  });
});

describe('frames that show the same pictures', () => {
  it('share one composite, counted once, until an edit makes them differ', () => {
    // Frames 2 and 3 show frame 0's and frame 1's pictures again (linked cels); frame 3's last
    // layer holds a copy of frame 1's: the same colours in a picture of its own.
    const document = animationDocument({ width: 16, height: 16, layers: 3, frames: 4 });
    for (const layerId of ['layer-0', 'layer-1', 'layer-2']) {
      for (const [from, to] of [[0, 2], [1, 3]]) {
        const cel = document.cels.get(celKey(layerId, `frame-${from}`))!;
        const copy = layerId === 'layer-2' && to === 3;
        document.cels.set(celKey(layerId, `frame-${to}`), { ...cel, frameId: `frame-${to}`, pixels: copy ? cel.pixels.slice() : cel.pixels });
      }
    }
    const editor = new EditorApi({ toolStorage: null, frameScheduler: new ManualFrames() });
    const history = new History(document);
    editor.attachEditor(history, null);
    const ids = history.doc.frames.map((frame) => frame.id);
    const flattened = (id: string) => flattenFrameView(applyPaletteVariant(history.doc), id);
    const shown = ids.map((id) => editor.frameComposite(id));
    shown.forEach((pixels, f) => expect(pixels).toEqual(flattened(ids[f])));
    expect(shown[2]).toBe(shown[0]);
    expect(shown[3]).not.toBe(shown[1]);
    expect(editor.compositeCacheBytes).toBe(3 * 16 * 16 * 4);

    // Drawing into the picture frames 0 and 2 share changes both, never leaving the old composite.
    editor.setActiveFrame(ids[2]);
    editor.setActiveLayer('layer-1');
    editor.setCurrentColor('#28c828');
    editor.setPixel(4, 4);
    const after = ids.map((id) => editor.frameComposite(id));
    expect(after[0]).not.toBe(shown[0]);
    after.forEach((pixels, f) => expect(pixels).toEqual(flattened(ids[f])));
    expect(after[2]).toBe(after[0]);
    // A layer's opacity changes every frame's paint list: none takes a composite from before.
    editor.runOp({ op: 'setLayerOpacity', layerId: 'layer-0', opacity: 0.5 });
    const faded = ids.map((id) => editor.frameComposite(id));
    faded.forEach((pixels, f) => expect(pixels).toEqual(flattened(ids[f])));
    expect(faded[2]).toBe(faded[0]);
  });
});

describe('frame previews of the editor', () => {
  function opened(side: number) {
    const editor = new EditorApi({ toolStorage: null, frameScheduler: new ManualFrames() });
    const history = new History(animationDocument({ width: side, height: side, layers: 3, frames: 6 }));
    editor.attachEditor(history, null);
    return { editor, history, ids: history.doc.frames.map((frame) => frame.id) };
  }

  it('are the shown frames reduced to the size asked, made without composing the frames', () => {
    const { editor, history, ids } = opened(96);
    const bytesBefore = editor.compositeCacheBytes;
    const previews = ids.map((id) => editor.framePreview(id, 34));
    // Only the active frame's composite is kept: the previews blended just the pixels they show.
    expect(editor.compositeCacheBytes).toBe(bytesBefore);
    previews.forEach((preview, f) => {
      expect([preview.width, preview.height]).toEqual([34, 34]);
      expect(preview.rgba).toEqual(pickPixels(flattenFrameView(applyPaletteVariant(history.doc), ids[f]), samplePositions(96, 96, 34, 34)));
    });
    // A canvas within the size is shown as it is.
    const small = opened(20);
    expect(small.editor.framePreview(small.ids[2], 34)).toMatchObject({ width: 20, height: 20, rgba: small.editor.frameComposite(small.ids[2]) });
  });

  it('keep their object while playing and are made again only for the frames an edit changed', () => {
    const { editor, history, ids } = opened(96);
    const before = ids.map((id) => editor.framePreview(id, 34));
    for (const id of ids) editor.setActiveFrame(id);
    expect(ids.map((id, f) => editor.framePreview(id, 34) === before[f])).toEqual(ids.map(() => true));
    editor.setActiveFrame(ids[3]);
    editor.setActiveLayer('layer-1');
    editor.setCurrentColor('#28c828');
    editor.setPixel(50, 50);
    const after = ids.map((id) => editor.framePreview(id, 34));
    expect(after.map((preview, f) => preview === before[f])).toEqual(ids.map((id) => id !== ids[3]));
    expect(after[3].rgba).toEqual(pickPixels(flattenFrameView(applyPaletteVariant(history.doc), ids[3]), samplePositions(96, 96, 34, 34)));
    expect(after[3].rgba).not.toEqual(before[3].rgba);
  });
});
