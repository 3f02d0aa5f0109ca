import { describe, expect, it } from 'vitest';
import { fixtureDocument, layer } from '../core/document/documentFixtures';
import { executeOp } from '../core/ops/executeOp';
import { editorWith } from './editorFixtures';

const plain = () => fixtureDocument({ width: 10, height: 7, layers: [layer('A')] });

describe('symmetry', () => {
  it('turns on about the canvas centre with the mirrors it last had, and keeps them in the document without a step', () => {
    const { editor, history } = editorWith(plain());
    editor.toggleSymmetry();
    expect(editor.symmetry).toEqual({ ax2: 10, by2: 7, mirrors: ['x'] });
    expect(history.doc.symmetry).toBe(editor.symmetry);
    expect([history.canUndo, history.revision]).toEqual([false, 1]);
    editor.toggleMirror('y');
    editor.toggleSymmetry();
    expect(editor.symmetry).toBeNull();
    expect(history.doc).not.toHaveProperty('symmetry');
    editor.toggleSymmetry();
    expect(editor.symmetry?.mirrors).toEqual(['x', 'y']);
  });

  it('turns off when its only mirror goes, and comes back with that mirror', () => {
    const { editor } = editorWith(plain());
    editor.toggleMirror('y');
    editor.toggleMirror('y');
    expect(editor.symmetry).toBeNull();
    editor.toggleSymmetry();
    expect(editor.symmetry?.mirrors).toEqual(['y']);
  });

  it('keeps the mirrors in x, y, d, a order and moves an axis half a pixel for a diagonal', () => {
    const { editor } = editorWith(plain());
    editor.toggleMirror('a');
    editor.toggleMirror('x');
    expect(editor.symmetry).toEqual({ ax2: 10, by2: 8, mirrors: ['x', 'a'] });
  });

  it('moves the centre within the canvas, and resets it, only while symmetry is on', () => {
    const { editor } = editorWith(plain());
    editor.moveSymmetryCenter(4, 4);
    expect(editor.symmetry).toBeNull();
    editor.toggleSymmetry();
    editor.moveSymmetryCenter(25.4, -3);
    expect(editor.symmetry).toEqual({ ax2: 20, by2: 0, mirrors: ['x'] });
    editor.resetSymmetryCenter();
    expect(editor.symmetry).toEqual({ ax2: 10, by2: 7, mirrors: ['x'] });
    editor.clearSymmetry();
    expect(editor.symmetry).toBeNull();
  });
});

describe('tile mode', () => {
  it('switches off remembering the mode, and back on to it', () => {
    const document = plain();
    document.tile = 'x';
    const { editor, history } = editorWith(document);
    editor.toggleTileMode();
    expect([editor.tile, history.doc.tile]).toEqual([null, undefined]);
    editor.toggleTileMode();
    expect(editor.tile).toBe('x');
  });

  it('follows the document when an agent changes the mode', () => {
    const { editor, history } = editorWith(plain());
    expect(executeOp(history, { op: 'setTileMode', tile: 'y' }).ok).toBe(true);
    editor.bridgeContext().afterChange();
    expect(editor.tile).toBe('y');
  });

  it('flips one axis at a time', () => {
    const { editor } = editorWith(plain());
    editor.toggleTileMode();
    expect(editor.tile).toBe('both');
    editor.toggleTileAxis('x');
    expect(editor.tile).toBe('y');
    editor.toggleTileAxis('x');
    expect(editor.tile).toBe('both');
    editor.toggleTileAxis('x');
    editor.toggleTileAxis('y');
    expect(editor.tile).toBeNull();
    editor.toggleTileMode();
    expect(editor.tile).toBe('y');
  });
});
