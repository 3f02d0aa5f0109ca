import { describe, expect, it } from 'vitest';
import { celKey, getCel } from '../core/document/cel';
import type { Document } from '../core/document/document';
import { cel, fixtureDocument, frame, layer } from '../core/document/documentFixtures';
import { editorWith } from './editorFixtures';

/** Layers A, B and C with pixels in f1 and f2 (B locked when asked), and an empty layer E. */
function celsDocument(lockB = false): Document {
  const cels = new Map(
    ['A', 'B', 'C'].flatMap((layerId) =>
      ['f1', 'f2'].map(
        (frameId, index) => [celKey(layerId, frameId), cel(layerId, frameId, Uint8Array.from([1, index, 0, 1]))] as const,
      ),
    ),
  );
  return fixtureDocument({
    palette: { colors: [0, 0xff0000ff] },
    layers: [layer('A'), layer('B', { locked: lockB, name: 'Ink' }), layer('C'), layer('E')],
    frames: [frame('f1'), frame('f2'), frame('f3')],
    cels,
  });
}

describe('cel edits over several layers', () => {
  it('clears the layers that take it, reports the first refusal and the pixels cleared', () => {
    const { editor, history } = editorWith(celsDocument(true));
    const result = editor.clearCels(['A', 'B', 'C', 'E'], ['f1', 'f2']);
    expect(result).toEqual({ error: 'layer is locked: Ink', changed: expect.any(Number) });
    expect(result.changed).toBeGreaterThan(0);
    expect(getCel(history.doc, 'A', 'f1')?.pixels.some((slot) => slot !== 0) ?? false).toBe(false);
    expect(getCel(history.doc, 'B', 'f1')?.pixels).toEqual(Uint8Array.from([1, 0, 0, 1]));
    expect(history.stepNames).toHaveLength(1);
  });

  it('links the layers that take it and leaves the refusing one as it was', () => {
    const { editor, history } = editorWith(celsDocument(true));
    editor.setActiveFrame('f2');
    editor.linkCels(['A', 'B', 'C'], ['f1', 'f2']);
    const image = (layerId: string, frameId: string) => getCel(history.doc, layerId, frameId)?.imageId;
    expect(image('A', 'f1')).toBe(image('A', 'f2'));
    expect(getCel(history.doc, 'A', 'f1')?.pixels).toEqual(Uint8Array.from([1, 1, 0, 1]));
    expect(image('C', 'f1')).toBe(image('C', 'f2'));
    expect(image('B', 'f1')).not.toBe(image('B', 'f2'));
    editor.unlinkCels(['A', 'C'], ['f1', 'f2']);
    expect(image('A', 'f1')).not.toBe(image('A', 'f2'));
  });

  it('clears one layer with its own op and answers what it changed', () => {
    const { editor, history } = editorWith(celsDocument());
    expect(editor.clearCels(['E'], ['f1'])).toEqual({ error: null, changed: 0 });
    expect(editor.clearCels(['A'], ['f1']).changed).toBeGreaterThan(0);
    expect(history.stepNames).toHaveLength(1);
  });

  it('moves or copies a run of cels where they are dropped', () => {
    const { editor, history } = editorWith(celsDocument());
    expect(editor.dropCels({ layerId: 'A', frameIds: ['f1'] }, { layerId: 'E', frameIndex: 2 }, true)).toBeNull();
    expect(getCel(history.doc, 'E', 'f3')?.pixels).toEqual(Uint8Array.from([1, 0, 0, 1]));
    expect(getCel(history.doc, 'A', 'f1')).toBeDefined();
    expect(editor.dropCels({ layerId: 'A', frameIds: ['gone'] }, { layerId: 'E', frameIndex: 0 }, false)).toMatch(/gone/);
  });
});
