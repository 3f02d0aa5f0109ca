import { describe, expect, it, vi } from 'vitest';
import { cloneDocument } from '../document/cloneDocument';
import { fixtureDocument, layer, part, placing } from '../document/documentFixtures';
import { History } from '../document/history';
import { applyOpsTransaction, countAppliedOps } from './applyOpsTransaction';
import type { InsidePartTarget } from './opTarget';

vi.mock('./opExecutors', async () => ({
  familyExecutors: (await import('./engineTestExecutors')).engineTestExecutors,
}));

function partsDocument() {
  return fixtureDocument({
    layers: [layer('a'), layer('b'), placing('use', 'clip-A')],
    clips: [part('clip-A', [layer('inner'), layer('inner2')])],
  });
}

describe('applyOpsTransaction', () => {
  it('does nothing for an empty list', () => {
    const history = new History(partsDocument());
    expect(applyOpsTransaction(history, [])).toEqual({ ok: true, results: [] });
    expect(history.revision).toBe(0);
  });

  it('restores the document, revision and stacks when the third op fails', () => {
    const history = new History(partsDocument());
    const before = cloneDocument(history.doc);
    const result = applyOpsTransaction(history, [
      { op: 'renameLayer', layerId: 'a', name: 'Sky' },
      { op: 'deleteLayer', layerId: 'b' },
      { op: 'addFrame', copyFrom: 'f1' },
    ]);
    expect(result).toEqual({
      ok: false,
      error: "unknown parameter 'copyFrom' for op 'addFrame' \u2014 to copy a frame's pixels use op 'duplicateFrame'",
      failedIndex: 2,
    });
    expect(countAppliedOps(result)).toBe(2);
    expect(history.doc).toEqual(before);
    expect(history.revision).toBe(0);
    expect(history.canUndo).toBe(false);
  });

  it('restores after an op that throws midway', () => {
    const history = new History(partsDocument());
    const before = cloneDocument(history.doc);
    const result = applyOpsTransaction(history, [{ op: 'setLayerVisible', layerId: 'a', visible: true }]);
    expect(result).toMatchObject({ ok: false, failedIndex: 0 });
    expect(history.doc).toEqual(before);
  });

  it('records one applyOps step whose undo keeps the unrecorded edits', () => {
    const history = new History(partsDocument());
    const result = applyOpsTransaction(history, [
      { op: 'renameLayer', layerId: 'a', name: 'Sky' },
      { op: 'deleteLayer', layerId: 'b' },
      { op: 'deleteLayer', layerId: 'use' },
    ]);
    expect(result).toEqual({
      ok: true,
      results: [{ changed: 0 }, { changed: 0, layerId: 'b' }, { changed: 0, layerId: 'use' }],
    });
    expect(countAppliedOps(result)).toBe(3);
    expect(history.revision).toBe(1);
    expect(history.doc.clips).toEqual([]);
    history.undo();
    expect(history.canUndo).toBe(false);
    expect(history.doc.layers.map((entry) => [entry.id, entry.name])).toEqual([
      ['a', 'Sky'],
      ['b', 'b'],
      ['use', 'use'],
    ]);
    expect(history.doc.clips.map((clip) => clip.id)).toEqual(['clip-A']);
    history.redo();
    expect(history.doc.layers.map((entry) => entry.id)).toEqual(['a']);
  });

  it('only advances the revision for unrecorded edits', () => {
    const history = new History(partsDocument());
    expect(applyOpsTransaction(history, [{ op: 'renameLayer', layerId: 'a', name: 'Sky' }]).ok).toBe(true);
    expect(history.revision).toBe(1);
    expect(history.canUndo).toBe(false);
  });

  it('inside a part runs the inside-part rules on the root and restores the part whole', () => {
    const root = new History(partsDocument());
    const editor: InsidePartTarget = { doc: root.doc, apply: () => undefined, clipId: 'clip-A', clipRoot: root };
    const before = cloneDocument(root.doc);
    const failed = applyOpsTransaction(editor, [
      { op: 'deleteLayer', layerId: 'inner' },
      { op: 'addTag', name: 't' },
    ]);
    expect(failed).toEqual({
      ok: false,
      error: "op 'addTag' is not available inside a part \u2014 leave the part first",
      failedIndex: 1,
    });
    expect(root.doc).toEqual(before);

    expect(applyOpsTransaction(editor, [{ op: 'deleteLayer', layerId: 'inner' }]).ok).toBe(true);
    expect(root.doc.clips[0].layers.map((entry) => entry.id)).toEqual(['inner2']);
    root.undo();
    expect(root.doc.clips[0].layers.map((entry) => entry.id)).toEqual(['inner', 'inner2']);
  });
});
