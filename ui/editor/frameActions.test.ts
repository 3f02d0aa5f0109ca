import { describe, expect, it } from 'vitest';
import type { Document } from '../core/document/document';
import { fixtureDocument, frame, layer } from '../core/document/documentFixtures';
import { editorWith } from './editorFixtures';

/** Frames f1..f4 of 100 ms, the third 80 ms when asked. */
function framesDocument(fields: Partial<Document> = {}): Document {
  return fixtureDocument({ layers: [layer('A')], frames: ['f1', 'f2', 'f3', 'f4'].map((id) => frame(id)), ...fields });
}

const frameIds = (document: Document) => document.frames.map((entry) => entry.id);

describe('frame actions', () => {
  it('adds a frame after the active one and makes it active', () => {
    const { editor, history } = editorWith(framesDocument());
    editor.setActiveFrame('f2');
    editor.addFrame(40);
    expect(frameIds(history.doc)[2]).toBe(editor.activeFrameId);
    expect(history.doc.frames[2].durationMs).toBe(40);
  });

  it.each<[string, string[], string, string]>([
    ['deleting the active frame activates the one now at its place', ['f2'], 'f2', 'f3'],
    ['deleting the active last frame activates the new last', ['f4'], 'f4', 'f3'],
    ['deleting the active frame and the next activates the frame now at the old place', ['f2', 'f3'], 'f2', 'f4'],
    ['deleting other frames keeps the active one', ['f1', 'f4'], 'f3', 'f3'],
  ])('%s', (_case, deleted, active, expected) => {
    const { editor, history } = editorWith(framesDocument());
    editor.setActiveFrame(active);
    if (deleted.length === 1) editor.deleteFrame(deleted[0]);
    else editor.deleteFrames(deleted);
    expect(frameIds(history.doc)).toEqual(frameIds(framesDocument()).filter((id) => !deleted.includes(id)));
    expect(editor.activeFrameId).toBe(expected);
    expect(history.stepNames).toHaveLength(1);
  });

  it('deletes several frames all or none', () => {
    const { editor, history } = editorWith(framesDocument());
    editor.deleteFrames(['f1', 'gone']);
    expect(frameIds(history.doc)).toEqual(['f1', 'f2', 'f3', 'f4']);
    expect(history.stepNames).toEqual([]);
  });

  it('retimes every frame of one duration, each by its own op and undo step, which undo takes back one by one', () => {
    const document = framesDocument();
    document.frames[2].durationMs = 60;
    const { editor, history } = editorWith(document);
    editor.retimeFrames(100, 80);
    expect(history.doc.frames.map((entry) => entry.durationMs)).toEqual([80, 80, 60, 80]);
    expect(editor.frames.map((entry) => entry.durationMs)).toEqual([80, 80, 60, 80]);
    expect(history.stepNames).toEqual(['setFrameDuration', 'setFrameDuration', 'setFrameDuration']);
    editor.undo();
    expect(editor.frames.map((entry) => entry.durationMs)).toEqual([80, 80, 60, 100]);
    editor.undo();
    editor.undo();
    expect(editor.frames.map((entry) => entry.durationMs)).toEqual([100, 100, 60, 100]);
  });

  it('turns tile mode on when the document becomes a tile and tile mode was off, and only then', () => {
    const off = editorWith(framesDocument());
    expect(off.editor.setDocMeta({ role: 'tile' })).toBeNull();
    expect(off.editor.tile).toBe('both');

    const on = editorWith(framesDocument({ tile: 'x' }));
    on.editor.setDocMeta({ role: 'tile' });
    expect(on.editor.tile).toBe('x');
  });

  it('returns the errors of the members that report them', () => {
    const { editor } = editorWith(framesDocument());
    expect(editor.moveFrames(['gone'], 0)).toMatch(/gone/);
    expect(editor.moveFrames(['f1'], 2)).toBeNull();
    expect(editor.copyFramesTo(['f1'], 4)).toBeNull();
  });
});
