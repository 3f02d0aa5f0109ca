import { describe, expect, it } from 'vitest';
import { celKey } from '../core/document/cel';
import type { Quad } from '../core/document/deformer';
import type { Document } from '../core/document/document';
import { cel, fixtureDocument, frame, layer } from '../core/document/documentFixtures';
import type { Layer } from '../core/document/layer';
import { celPixels, editorWith } from './editorFixtures';
import { defaultSettings } from './settingsSchema';
import { warpHistoryLimit } from './transformSession';

/** 8 × 8 with a 2 × 2 block of slot 1 at (2, 2) on layer "a", and the given further layers (empty). */
function blockDocument(more: Layer[] = []): Document {
  const pixels = new Uint8Array(64);
  for (const at of [18, 19, 26, 27]) pixels[at] = 1;
  return fixtureDocument({
    width: 8,
    height: 8,
    palette: { colors: [0, 0xff0000ff] },
    layers: [layer('a'), ...more],
    frames: [frame('f1'), frame('f2')],
    cels: new Map([[celKey('a', 'f1'), cel('a', 'f1', pixels)]]),
  });
}

function opened(more: Layer[] = []) {
  const setup = editorWith(blockDocument(more));
  setup.editor.setActiveLayer('a');
  return setup;
}

/** The quad moved by (dx, dy). */
function shiftedQuad(quad: Quad, dx: number, dy: number): Quad {
  return quad.map(({ x, y }) => ({ x: x + dx, y: y + dy })) as Quad;
}

/** Where the shown frame is opaque, as pixel indices. */
function shownOpaque(pixels: Uint8Array): number[] {
  const found: number[] = [];
  for (let i = 0; i < pixels.length / 4; i++) if (pixels[i * 4 + 3] !== 0) found.push(i);
  return found;
}

describe('opening a transform session', () => {
  it('frames the content of the targets, with the pivot at its centre', () => {
    const { editor } = opened();
    expect(editor.beginTransform('freeTransform')).toBe(true);
    expect(editor.transformCorners).toEqual([
      { x: 2, y: 2 },
      { x: 4, y: 2 },
      { x: 4, y: 4 },
      { x: 2, y: 4 },
    ]);
    expect(editor.transformSrcCorners).toEqual(editor.transformCorners);
    expect(editor.transformPivot).toEqual({ x: 3, y: 3 });
    expect([editor.transformKind, editor.transformTargetCount]).toEqual(['freeTransform', 1]);
  });

  it('starts a mesh of 2 × 2 at rest over the content and a puppet without pins', () => {
    const { editor } = opened();
    editor.beginTransform('mesh');
    const mesh = editor.meshData!;
    expect([mesh.cols, mesh.rows, mesh.hEdges]).toEqual([2, 2, null]);
    expect(mesh.anchors[4]).toEqual({ x: 3, y: 3 });
    editor.cancelTransform();
    editor.beginTransform('puppet');
    expect(editor.puppetPins).toEqual([]);
  });

  it('reports an empty layer by name and opens nothing', () => {
    const { editor, feedback } = opened([layer('empty')]);
    editor.setActiveLayer('empty');
    expect(editor.beginTransform('freeTransform')).toBe(false);
    expect(editor.transformKind).toBeNull();
    expect(feedback).toEqual([['nothingToWarp', 'empty']]);
  });

  it('skips locked layers with a notice; with only locked layers it stays silent about the content', () => {
    const { editor, feedback } = opened([layer('locked', { locked: true })]);
    expect(editor.beginTransform('freeTransform', ['a', 'locked'])).toBe(true);
    expect(editor.transformTargetCount).toBe(1);
    editor.cancelTransform();
    expect(editor.beginTransform('freeTransform', ['locked'])).toBe(false);
    expect(feedback).toEqual([['warpLockedSkipped'], ['warpLockedSkipped']]);
  });
});

describe('the session history', () => {
  it('gives back the start corners after two drags and two undos; a third undo closes the session', () => {
    const { editor, history } = opened();
    editor.beginTransform('freeTransform');
    const start = editor.transformCorners!;
    for (const dx of [1, 2]) {
      editor.armWarpCheckpoint();
      // A drag reports many positions; only its first change keeps a checkpoint.
      editor.setTransformCorners(shiftedQuad(start, dx, 0));
      editor.setTransformCorners(shiftedQuad(start, dx + 1, 0));
    }
    expect(editor.transformCorners).toEqual(shiftedQuad(start, 3, 0));
    editor.undo();
    expect(editor.transformCorners).toEqual(shiftedQuad(start, 2, 0));
    editor.redo();
    expect(editor.transformCorners).toEqual(shiftedQuad(start, 3, 0));
    editor.undo();
    editor.undo();
    expect(editor.transformCorners).toEqual(start);
    editor.undo();
    expect(editor.transformKind).toBeNull();
    expect(history.canUndo).toBe(false);
  });

  it(`keeps at most ${warpHistoryLimit} checkpoints`, () => {
    const { editor } = opened();
    editor.beginTransform('puppet');
    for (let i = 0; i < warpHistoryLimit + 5; i++) editor.addPin(i, 0);
    for (let i = 0; i < warpHistoryLimit; i++) editor.undo();
    expect(editor.puppetPins).toHaveLength(5);
    editor.undo();
    expect(editor.transformKind).toBeNull();
  });

  it('mesh divisions: the same numbers keep no checkpoint, 9 columns become 8 and the mesh returns to rest', () => {
    const { editor } = opened();
    editor.beginTransform('mesh');
    editor.setMeshDivisions(2, 2);
    editor.undo();
    expect(editor.transformKind).toBeNull();
    editor.beginTransform('mesh');
    editor.moveMeshAnchors([{ index: 4, x: 5, y: 5 }]);
    editor.setMeshDivisions(9, 1);
    const mesh = editor.meshData!;
    expect([mesh.cols, mesh.rows]).toEqual([8, 1]);
    expect(mesh.anchors.slice(0, 3)).toEqual([
      { x: 2, y: 2 },
      { x: 2.25, y: 2 },
      { x: 2.5, y: 2 },
    ]);
    editor.undo();
    expect([editor.meshData!.cols, editor.meshData!.anchors[4]]).toEqual([2, { x: 5, y: 5 }]);
  });

  it('splits a mesh edge into a new column only below 32 columns, and removes only inner lines', () => {
    const wide = fixtureDocument({
      width: 256,
      height: 4,
      palette: { colors: [0, 0xff0000ff] },
      layers: [layer('a')],
      cels: new Map([[celKey('a', 'f1'), cel('a', 'f1', new Uint8Array(256 * 4).fill(1))]]),
    });
    const { editor } = editorWith(wide);
    editor.beginTransform('mesh');
    editor.splitMeshEdge('h', 0, 0.5);
    expect(editor.meshData!.cols).toBe(3);
    editor.deleteMeshLine('v', 0);
    expect(editor.meshData!.cols).toBe(3);
    editor.deleteMeshLine('v', 1);
    expect(editor.meshData!.cols).toBe(2);
    // Cut 4 pixels off the last column each time, so that every new line has room.
    for (let cols = 2; cols < 32; cols++) {
      const { anchors } = editor.meshData!;
      editor.splitMeshEdge('h', cols - 1, 4 / (anchors[cols].x - anchors[cols - 1].x));
    }
    expect(editor.meshData!.cols).toBe(32);
    editor.splitMeshEdge('h', 0, 0.5);
    expect(editor.meshData!.cols).toBe(32);
  });

  it('turns a mesh into a Bézier mesh through the same anchors and back', () => {
    const { editor } = opened();
    editor.beginTransform('mesh');
    editor.moveMeshAnchors([{ index: 0, x: 1, y: 1 }]);
    editor.setMeshHandles(true);
    expect(editor.transformKind).toBe('bezierMesh');
    expect(editor.meshData!.anchors[0]).toEqual({ x: 1, y: 1 });
    expect(editor.meshData!.hEdges).toHaveLength(6);
    editor.moveMeshHandle('h', 0, 'h1', 0, 0);
    editor.setMeshHandles(false);
    expect([editor.transformKind, editor.meshData!.anchors[0]]).toEqual(['mesh', { x: 1, y: 1 }]);
  });
});

describe('preview and commit', () => {
  it('shows the warp without touching the document, and records it as one step on Apply', () => {
    const { editor, history } = opened();
    editor.beginTransform('freeTransform');
    editor.setTransformCorners(shiftedQuad(editor.transformCorners!, 3, 0));
    expect(shownOpaque(editor.compositePixels)).toEqual([21, 22, 29, 30]);
    expect(celPixels(history.doc, 'a', 'f1')[18]).toBe(1);

    expect(editor.commitTransform()).toBeNull();
    expect(editor.transformKind).toBeNull();
    expect(history.stepNames).toEqual(['applyOps']);
    expect(celPixels(history.doc, 'a', 'f1').flatMap((slot, at) => (slot ? [at] : []))).toEqual([21, 22, 29, 30]);
    editor.undo();
    expect(celPixels(history.doc, 'a', 'f1')[18]).toBe(1);
  });

  it('with a selection deforms only inside it and clears the selection', () => {
    const { editor, history } = opened();
    editor.setSelection(new Set(['2,2', '3,2']));
    editor.beginTransform('freeTransform');
    expect(editor.transformCorners![2]).toEqual({ x: 4, y: 3 });
    editor.setTransformCorners(shiftedQuad(editor.transformCorners!, 0, 4));
    expect(editor.commitTransform()).toBeNull();
    expect(celPixels(history.doc, 'a', 'f1').flatMap((slot, at) => (slot ? [at] : []))).toEqual([26, 27, 50, 51]);
    expect(editor.selection).toBeNull();
  });

  it('cancel records nothing and shows the document again', () => {
    const { editor, history } = opened();
    editor.beginTransform('freeTransform');
    editor.setTransformCorners(shiftedQuad(editor.transformCorners!, 3, 0));
    editor.cancelTransform();
    expect(shownOpaque(editor.compositePixels)).toEqual([18, 19, 26, 27]);
    expect(history.canUndo).toBe(false);
  });

  it('in-betweens close the session and make the new frame active', () => {
    const { editor, history } = opened();
    editor.beginTransform('freeTransform');
    editor.setTransformCorners(shiftedQuad(editor.transformCorners!, 2, 0));
    editor.generateInbetweens(2);
    expect(editor.transformKind).toBeNull();
    expect(history.doc.frames.length).toBeGreaterThan(2);
    expect(editor.activeFrameId).not.toBe('f1');
  });
});

describe('saved deformers', () => {
  it('save the session under the kind name numbered after those saved, with the jitter of the settings', () => {
    const settings = { ...defaultSettings(), 'warp.jitter': true, 'warp.jitterStrength': 50 };
    const { editor, history } = editorWith(blockDocument(), {}, { getSettings: () => settings });
    editor.setActiveLayer('a');
    editor.beginTransform('puppet');
    expect(editor.saveCurrentDeformer()).toMatchObject({ ok: false, error: 'puppet needs at least one pin' });
    editor.addPin(2, 2);
    editor.saveCurrentDeformer();
    editor.saveCurrentDeformer();
    expect(history.doc.deformers.map((deformer) => deformer.name)).toEqual(['Puppet 1', 'Puppet 2']);
    expect(history.doc.deformers[0].params.jitter).toMatchObject({ strength: 0.5, seed: 1, target: 'noOutline' });
    expect(editor.transformKind).toBe('puppet');
  });

  it('open again as a session over the active cel; a rotate deformer does not', () => {
    const { editor, history } = opened();
    editor.beginTransform('freeTransform');
    editor.setTransformCorners(shiftedQuad(editor.transformCorners!, 1, 0));
    editor.saveCurrentDeformer();
    editor.cancelTransform();
    const saved = history.doc.deformers[0].id;
    expect(editor.editDeformer(saved)).toBe(true);
    expect(editor.transformCorners![0]).toEqual({ x: 3, y: 2 });
    editor.cancelTransform();
    history.doc.deformers.push({ id: 'deformer-r', name: 'r', params: { kind: 'rotate', degrees: 90 } });
    expect(editor.editDeformer('deformer-r')).toBe(false);
  });
});
