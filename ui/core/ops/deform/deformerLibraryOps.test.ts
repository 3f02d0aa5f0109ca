import { describe, expect, it } from 'vitest';
import type { DeformerParams } from '../../document/deformer';
import { fixtureDocument, layer, part, placing } from '../../document/documentFixtures';
import { History } from '../../document/history';
import { nestedLists } from '../../document/hostileValueFixtures';
import { tweenTestDocument } from '../tweenTestDocument';
import { applyOpsTransaction } from '../applyOpsTransaction';
import { executeOp } from '../executeOp';

const wave: DeformerParams = { kind: 'rotate', degrees: 30 };

function libraryHistory() {
  return new History(
    fixtureDocument({
      deformers: [
        { id: 'deformer-wave', name: 'Wave', params: wave },
        { id: 'deformer-3', name: 'Deformer 3', params: { kind: 'rotate', degrees: 0 } },
      ],
    }),
  );
}

const names = (history: History) => history.doc.deformers.map((deformer) => deformer.name);

describe('the deformer library', () => {
  it.each([
    [{ op: 'saveDeformer', params: wave }, 'Deformer 3'],
    [{ op: 'saveDeformer', params: wave, name: '' }, 'Deformer 3'],
    [{ op: 'saveDeformer', params: wave, name: 'Sway' }, 'Sway'],
    [{ op: 'duplicateDeformer', deformerId: 'deformer-wave' }, 'Wave copy'],
    [{ op: 'duplicateDeformer', deformerId: 'deformer-wave', name: 'Swell' }, 'Swell'],
  ])('%j appends a new deformer named %s, unrecorded', (op, name) => {
    const history = libraryHistory();
    const result = executeOp(history, op);
    const added = history.doc.deformers[2];
    expect(result).toEqual({ ok: true, changed: 0, deformerId: added.id });
    expect(added.id).toMatch(/^deformer-/);
    expect(names(history)).toEqual(['Wave', 'Deformer 3', name]);
    expect(added.params).toEqual(wave);
    expect(added.params).not.toBe(wave);
    expect(history.canUndo).toBe(false);
    expect(history.revision).toBe(1);
  });

  it('renames exactly as given and deletes by id', () => {
    const history = libraryHistory();
    expect(executeOp(history, { op: 'renameDeformer', deformerId: 'deformer-3', name: ' Wave ' })).toEqual({ ok: true, changed: 0 });
    expect(executeOp(history, { op: 'deleteDeformer', deformerId: 'deformer-wave' })).toEqual({ ok: true, changed: 0 });
    expect(names(history)).toEqual([' Wave ']);
    expect(history.canUndo).toBe(false);
  });

  it('deleting a deformer leaves the spans made from it as they are', () => {
    const history = new History(tweenTestDocument());
    history.doc.deformers.push({ id: 'deformer-still', name: 'Still', params: { kind: 'rotate', degrees: 0 } });
    const spans = structuredClone(history.doc.tweens);
    expect(executeOp(history, { op: 'deleteDeformer', deformerId: 'deformer-still' })).toMatchObject({ ok: true });
    expect(history.doc.tweens).toEqual(spans);
  });

  it('a failed batch puts the library back as it was, though its edits are not undo steps', () => {
    const history = libraryHistory();
    const before = structuredClone(history.doc.deformers);
    const result = applyOpsTransaction(history, [
      { op: 'saveDeformer', params: wave },
      { op: 'renameDeformer', deformerId: 'deformer-3', name: 'Tilt' },
      { op: 'deleteDeformer', deformerId: 'deformer-wave' },
      { op: 'duplicateDeformer', deformerId: 'deformer-wave' },
    ]);
    expect(result).toEqual({ ok: false, error: 'unknown deformer: deformer-wave', failedIndex: 3 });
    expect(history.doc.deformers).toEqual(before);
    expect(history.revision).toBe(0);
  });

  it('inside a part acts on the root document', () => {
    const root = new History(
      fixtureDocument({ layers: [layer('a'), placing('use', 'clip-A')], clips: [part('clip-A', [layer('inner')])] }),
    );
    const editor = { doc: root.doc, apply: () => undefined, clipId: 'clip-A', clipRoot: root };
    const result = executeOp(editor, { op: 'saveDeformer', params: wave });
    expect(result).toMatchObject({ ok: true, changed: 0 });
    expect(root.doc.deformers.map((deformer) => deformer.name)).toEqual(['Deformer 1']);
    expect(root.canUndo).toBe(false);
    expect(root.revision).toBe(1);
  });

  it.each([
    [{ op: 'saveDeformer', params: { kind: 'rotate', degrees: 'x' } }, 'invalid angle: x'],
    [{ op: 'saveDeformer', params: { kind: 'rotate', degrees: { toString: 'x' } } }, 'invalid angle: {"toString":"x"}'],
    [{ op: 'saveDeformer', params: { kind: { toString: 'x' } } }, 'unknown deformer kind: {"toString":"x"}'],
    [{ op: 'saveDeformer' }, 'invalid deformer params'],
    [{ op: 'saveDeformer', params: { kind: 'rotate', degrees: 5, note: nestedLists(40) } }, 'deformer params nest too deeply (at most 32 levels)'],
    [{ op: 'saveDeformer', params: { kind: 'bezierMesh', mesh: { cols: 1, rows: 1, anchors: [], hEdges: [], vEdges: [] } } }, 'bezier mesh needs 4 anchors'],
    [{ op: 'deleteDeformer', deformerId: 'deformer-none' }, 'unknown deformer: deformer-none'],
    [{ op: 'renameDeformer', deformerId: 'deformer-none', name: 'x' }, 'unknown deformer: deformer-none'],
    [{ op: 'renameDeformer', deformerId: 'deformer-wave' }, 'deformer name must be a string, got: undefined'],
    [{ op: 'duplicateDeformer', deformerId: 7 }, 'unknown deformer: 7'],
  ])('refuses %j, changing nothing', (op, error) => {
    const history = libraryHistory();
    const before = structuredClone(history.doc.deformers);
    expect(executeOp(history, op)).toEqual({ ok: false, error });
    expect(history.doc.deformers).toEqual(before);
    expect(history.revision).toBe(0);
  });
});
