import { describe, expect, it } from 'vitest';
import { celKey } from '../core/document/cel';
import { cel, fixtureDocument, frame, layer, nestedPartsDocument, part, placing } from '../core/document/documentFixtures';
import type { Document } from '../core/document/document';
import { History } from '../core/document/history';
import { executeOp } from '../core/ops/executeOp';
import { defaultAppView, type AppView } from './appView';
import { ClipEditor } from './clipEditor';
import type { DocView } from './docView';
import { PartNavigation } from './partNavigation';

/** A window that shows one history with a view and an app view, as the editor would. */
function windowOver(document: Document, view: Partial<DocView> = {}) {
  const root = new History(document);
  const shown = {
    editor: root as History,
    view: { activeLayerId: '', activeFrameId: document.frames[0].id, selection: null, ...view } as DocView,
    app: { ...defaultAppView, pixelSize: 8, loopRange: { fromId: 'f1', toId: 'f1' } } as AppView,
    flushes: 0,
  };
  const navigation = new PartNavigation({
    editor: () => shown.editor,
    attachEditor: (history, docView) => {
      shown.editor = history;
      shown.view = docView;
    },
    captureDocView: () => shown.view,
    captureAppView: () => shown.app,
    restoreAppView: (app) => void (shown.app = app),
    flushPendingEdits: () => void shown.flushes++,
  });
  return { root, shown, navigation };
}

const clipIdOf = (history: History) => (history instanceof ClipEditor ? history.clipId : null);

describe('PartNavigation', () => {
  it('enters a part placed on frames 10–20 at frame 15 on the part frame shown there, and leaves back to the same view', () => {
    const frames = Array.from({ length: 21 }, (_, index) => frame(`f${index}`));
    const runner = { ...part('clip-R', [layer('r1'), layer('r2')]), frames: ['p0', 'p1', 'p2', 'p3'].map((id) => frame(id)) };
    const use = placing('use', 'clip-R');
    use.placement = { ...use.placement!, fromFrameId: 'f10', toFrameId: 'f20' };
    const { shown, navigation } = windowOver(fixtureDocument({ frames, layers: [layer('bg'), use], clips: [runner] }), {
      activeLayerId: 'use',
      activeFrameId: 'f15',
    });
    const before = { view: shown.view, app: shown.app };

    expect(navigation.enter('use')).toBe(true);
    expect(clipIdOf(shown.editor)).toBe('clip-R');
    expect(shown.view).toEqual({ activeLayerId: 'r2', activeFrameId: 'p1', selection: null });
    expect(shown.app).toEqual({ ...before.app, scroll: null, loopRange: null, collapsedTagIds: [] });
    expect(navigation.path.map((level) => [level.name, level.layerId, level.parentFrameId])).toEqual([['clip-R', 'use', 'f15']]);

    navigation.leave(0);
    expect(navigation.path).toEqual([]);
    expect(shown.editor instanceof ClipEditor).toBe(false);
    expect(shown.view).toBe(before.view);
    expect(shown.app).toBe(before.app);
    expect(shown.flushes).toBe(2);
  });

  it.each([
    ['a plain layer', 'bg'],
    ['a placement of a missing part', 'useMissing'],
    ['a layer that does not exist', 'nope'],
  ])('does not enter through %s', (_case, layerId) => {
    const { shown, navigation } = windowOver(nestedPartsDocument());
    expect(navigation.enter(layerId)).toBe(false);
    expect(navigation.path).toEqual([]);
    expect(shown.editor instanceof ClipEditor).toBe(false);
  });

  it('reveals a part two levels down in one step, leaves one level to reveal the outer part, and finds parts from the root again', () => {
    const { shown, navigation } = windowOver(nestedPartsDocument());
    expect(navigation.reveal('clip-C')).toBe(true);
    expect(navigation.path.map((level) => level.clipId)).toEqual(['clip-A', 'clip-C']);
    expect(clipIdOf(shown.editor)).toBe('clip-C');
    // The outer level's view picks the placement layer the chain went through.
    expect(navigation.path[1].parentView.activeLayerId).toBe('a2');

    expect(navigation.reveal('clip-A')).toBe(true);
    expect(navigation.path.map((level) => level.clipId)).toEqual(['clip-A']);
    expect(clipIdOf(shown.editor)).toBe('clip-A');

    expect(navigation.reveal('clip-B')).toBe(true);
    expect(navigation.path.map((level) => level.clipId)).toEqual(['clip-A', 'clip-B']);
    expect(navigation.reveal('clip-D')).toBe(false);
    expect(navigation.path.map((level) => level.clipId)).toEqual(['clip-A', 'clip-B']);
  });

  it('leaves the entered part when undoing its creation in the root takes it away', () => {
    const document = fixtureDocument({
      palette: { colors: [0, 0xff0000ff] },
      layers: [layer('ink')],
      cels: new Map([[celKey('ink', 'f1'), cel('ink', 'f1', Uint8Array.of(1, 0, 0, 0))]]),
    });
    const { root, shown, navigation } = windowOver(document);
    const made = executeOp(root, { op: 'makeClip', layerIds: ['ink'], fromFrameId: 'f1', toFrameId: 'f1', name: 'Ink' });
    if (!made.ok || typeof made.layerId !== 'string') throw new Error('makeClip failed');
    expect(navigation.enter(made.layerId)).toBe(true);
    expect(navigation.leaveGoneLevel()).toBe(false);

    shown.editor.undo();
    expect(navigation.leaveGoneLevel()).toBe(true);
    expect(navigation.path).toEqual([]);
    expect(shown.editor).toBe(root);
  });

  it('leaves only the inner level when the inner placement layer is deleted', () => {
    const { root, shown, navigation } = windowOver(nestedPartsDocument());
    navigation.reveal('clip-C');
    expect(executeOp(root, { op: 'deleteLayer', layerId: 'a2', clipId: 'clip-A' }).ok).toBe(true);
    expect(navigation.leaveGoneLevel()).toBe(true);
    expect(navigation.path.map((level) => level.clipId)).toEqual(['clip-A']);
    expect(clipIdOf(shown.editor)).toBe('clip-A');
  });
});
