import { describe, expect, it, vi } from 'vitest';
import { celKey } from '../core/document/cel';
import { History } from '../core/document/history';
import { noteImageWrite } from '../core/document/imageWrites';
import { applyPaletteVariant } from '../core/raster/applyPaletteVariant';
import { flattenFrameView } from '../core/raster/blendFrame';
import { EditorApi } from './editorApi';
import { ManualFrames } from './editorFixtures';
import { animationDocument } from './snapshotFixtures';

function opened() {
  const editor = new EditorApi({ toolStorage: null, frameScheduler: new ManualFrames() });
  const history = new History(animationDocument({ width: 16, height: 16, layers: 3, frames: 6 }));
  editor.attachEditor(history, null);
  return { editor, history, ids: history.doc.frames.map((frame) => frame.id) };
}

describe('stepping through frames', () => {
  it('does not look at the cels again while the document stays, each frame shown as it is', () => {
    const { editor, history, ids } = opened();
    const scans = vi.spyOn(history.doc.cels, 'values');
    for (const id of [...ids, ...ids]) {
      editor.setActiveFrame(id);
      expect(editor.compositePixels).toEqual(flattenFrameView(applyPaletteVariant(history.doc), id));
    }
    expect(scans).not.toHaveBeenCalled();
  });

  it('hands the timeline the very same lists on every step, so that only the columns shown differently render again', () => {
    const { editor, ids } = opened();
    const first = editor.snapshot;
    for (const id of ids.slice(1)) {
      editor.setActiveFrame(id);
      const step = editor.snapshot;
      expect(step.compositePixels).not.toBe(first.compositePixels);
      for (const list of ['frames', 'layers', 'cels', 'layerCrops', 'celLinks', 'clips', 'tags', 'tweens'] as const) {
        expect(step[list], list).toBe(first[list]);
      }
    }
  });

  it('looks at the cels again after a picture was written in place without a step', () => {
    const { editor, history, ids } = opened();
    editor.setActiveFrame(ids[1]);
    const before = editor.snapshot.cels;
    // As a move in progress writes a cel before it is recorded.
    const pixels = history.doc.cels.get(celKey('layer-0', ids[3]))!.pixels;
    pixels.fill(2, 0, 40);
    noteImageWrite(pixels);
    editor.setActiveFrame(ids[3]);
    expect(editor.snapshot.cels).not.toBe(before);
    expect(editor.compositePixels).toEqual(flattenFrameView(applyPaletteVariant(history.doc), ids[3]));
  });
});
