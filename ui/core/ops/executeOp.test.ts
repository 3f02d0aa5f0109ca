import { describe, expect, it, vi } from 'vitest';
import { fixtureDocument, layer, part, placing } from '../document/documentFixtures';
import { History } from '../document/history';
import { executeOp } from './executeOp';
import type { Op } from './op';
import type { InsidePartTarget } from './opTarget';

vi.mock('./opExecutors', async () => ({
  familyExecutors: (await import('./engineTestExecutors')).engineTestExecutors,
}));

function partsDocument() {
  return fixtureDocument({
    layers: [layer('bg'), placing('use', 'clip-A')],
    clips: [part('clip-A', [layer('inner')])],
  });
}

describe('executeOp', () => {
  it.each<[string, Op, string]>([
    ['a non-text clipId', { op: 'drawPixels', clipId: 3 }, 'clipId must be a string (ulo_describe.clips[].id)'],
    [
      'a clipId on a whole-document op',
      { op: 'addTag', clipId: 'clip-A' },
      "op 'addTag' cannot be scoped into a part (clipId) \u2014 it acts on the whole document",
    ],
    [
      'a clipId on an op the registry lacks',
      { op: 'paintAll', clipId: 'clip-A' },
      "op 'paintAll' cannot be scoped into a part (clipId) \u2014 it acts on the whole document",
    ],
    ['a non-text intoClipId', { op: 'addLayer', intoClipId: null }, 'intoClipId must be a string (ulo_describe.clips[].id)'],
    [
      'an unaccepted key before the part is looked up',
      { op: 'renameLayer', clipId: 'clip-Z', colour: 1 },
      "unknown parameter 'colour' for op 'renameLayer'. Accepted: layerId, name",
    ],
    ['a missing part', { op: 'renameLayer', clipId: 'clip-Z', layerId: 'inner' }, 'unknown clip: clip-Z'],
    ['an op the registry lacks', { op: 'paintAll' }, 'unknown op: paintAll'],
    ['no op name', { layerId: 'bg' }, "op has no name: an op is {op:'<name>', ...its parameters}, e.g. {op:'drawPixels', pixels}"],
    ['an op name that is no text', { op: {} }, "op name must be a text such as 'drawPixels', got: {}"],
    ['an op named like an Object member', { op: 'constructor' }, 'unknown op: constructor'],
    ['an op whose family has not landed', { op: 'drawPixels', layerId: 'bg', pixels: [] }, 'unknown op: drawPixels'],
    ['the executor’s own refusal', { op: 'deleteLayer', layerId: 'nope' }, 'unknown layer: nope'],
  ])('refuses %s, leaving the revision', (_case, op, error) => {
    const history = new History(partsDocument());
    expect(executeOp(history, op)).toEqual({ ok: false, error });
    expect(history.revision).toBe(0);
    expect(history.canUndo).toBe(false);
  });

  it('records a recorded edit once and touches, so the revision moves twice', () => {
    const history = new History(partsDocument());
    expect(executeOp(history, { op: 'deleteLayer', layerId: 'bg' })).toEqual({ ok: true, changed: 0, layerId: 'bg' });
    expect(history.doc.layers.map((entry) => entry.id)).toEqual(['use']);
    expect(history.revision).toBe(2);
    history.undo();
    expect(history.doc.layers.map((entry) => entry.id)).toEqual(['bg', 'use']);
  });

  it('only advances the revision for an unrecorded edit', () => {
    const history = new History(partsDocument());
    expect(executeOp(history, { op: 'renameLayer', layerId: 'bg', name: 'Sky' }).ok).toBe(true);
    expect(history.revision).toBe(1);
    expect(history.canUndo).toBe(false);
  });

  it('drops a part in the same step as the op that removed its last placement', () => {
    const history = new History(partsDocument());
    executeOp(history, { op: 'deleteLayer', layerId: 'use' });
    expect(history.doc.clips).toEqual([]);
    history.undo();
    expect(history.doc.clips.map((clip) => clip.id)).toEqual(['clip-A']);
    expect(history.doc.layers.map((entry) => entry.id)).toEqual(['bg', 'use']);
    history.redo();
    expect(history.doc.clips).toEqual([]);
  });

  it('runs a scoped op on the part and undoes it there', () => {
    const history = new History(partsDocument());
    expect(executeOp(history, { op: 'deleteLayer', layerId: 'inner', clipId: 'clip-A' }).ok).toBe(true);
    expect(history.doc.clips[0].layers).toEqual([]);
    history.undo();
    expect(history.doc.clips[0].layers.map((entry) => entry.id)).toEqual(['inner']);
  });

  it('takes back what an executor did before it threw', () => {
    const history = new History(partsDocument());
    const result = executeOp(history, { op: 'setLayerVisible', layerId: 'bg', visible: false });
    expect(result).toEqual({ ok: false, error: "op 'setLayerVisible' failed: broke off" });
    expect(history.doc.layers.map((entry) => entry.id)).toEqual(['bg', 'use']);
    expect(history.revision).toBe(0);
  });

  describe('inside a part', () => {
    function insidePart(): { root: History; editor: InsidePartTarget } {
      const root = new History(partsDocument());
      return { root, editor: { doc: root.doc, apply: () => undefined, clipId: 'clip-A', clipRoot: root } };
    }

    it.each<[string, Op, string]>([
      ['a whole-document op', { op: 'addTag', name: 't' }, "op 'addTag' is not available inside a part \u2014 leave the part first"],
      ['an unknown op', { op: 'paintAll' }, "op 'paintAll' is not available inside a part \u2014 leave the part first"],
      [
        'resizeCanvas checked as resizeClip',
        { op: 'resizeCanvas', width: 16, height: 8, factor: 2 },
        "unknown parameter 'factor' for op 'resizeClip'. Accepted: clipId, width, height, offsetX, offsetY ('factor' is accepted by: scaleDocument)",
      ],
      ['resizeCanvas before its family lands', { op: 'resizeCanvas', width: 16, height: 8 }, 'unknown op: resizeClip'],
    ])('refuses %s', (_case, op, error) => {
      const { editor } = insidePart();
      expect(executeOp(editor, op)).toEqual({ ok: false, error });
    });

    it('scopes a layer op into the part and records it on the root', () => {
      const { root, editor } = insidePart();
      expect(executeOp(editor, { op: 'deleteLayer', layerId: 'inner', clipId: 'elsewhere' }).ok).toBe(true);
      expect(root.doc.clips[0].layers).toEqual([]);
      expect(root.canUndo).toBe(true);
    });
  });
});
