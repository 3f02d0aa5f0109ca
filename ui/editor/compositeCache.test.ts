import { describe, expect, it } from 'vitest';
import { History } from '../core/document/history';
import { applyPaletteVariant } from '../core/raster/applyPaletteVariant';
import { flattenFrameView } from '../core/raster/blendFrame';
import { pickPixels, samplePositions } from '../core/raster/sampledFrame';
import { CompositeCache } from './compositeCache';
import { EditorApi } from './editorApi';
import { ManualFrames } from './editorFixtures';
import { animationDocument } from './snapshotFixtures';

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
