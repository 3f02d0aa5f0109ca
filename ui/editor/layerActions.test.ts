import { describe, expect, it } from 'vitest';
import { celKey, getCel } from '../core/document/cel';
import { packRgba } from '../core/document/color';
import type { Document } from '../core/document/document';
import { cel, fixtureDocument, layer } from '../core/document/documentFixtures';
import { findLayer } from '../core/document/layerTree';
import { isTabDirty } from './documentTabs';
import type { EditorApi } from './editorApi';
import { celPixels, editorWith } from './editorFixtures';

/** 2 × 2 with two colours; layer A holds pixels 1, 2, 0, 1; B is empty; group G holds g1. */
function layersDocument(fields: Partial<Document> = {}): Document {
  return fixtureDocument({
    palette: { colors: [0, packRgba(255, 0, 0), packRgba(0, 0, 255)] },
    layers: [layer('A'), layer('B'), layer('G', { kind: 'group' }), layer('g1', { parentId: 'G' })],
    cels: new Map([[celKey('A', 'f1'), cel('A', 'f1', Uint8Array.from([1, 2, 0, 1]))]]),
    ...fields,
  });
}

const ids = (document: Document) => document.layers.map((entry) => entry.id);

describe('unrecorded layer edits', () => {
  it.each<[string, (editor: EditorApi) => void, Partial<Record<string, unknown>>]>([
    ['visibility', (editor) => editor.toggleLayerVisibility('A'), { visible: false }],
    ['the lock', (editor) => editor.toggleLayerLocked('A'), { locked: true }],
    ['the alpha lock', (editor) => editor.toggleLayerAlphaLocked('A'), { alphaLocked: true }],
    ['the opacity, kept within 0.1..1', (editor) => editor.setLayerOpacity('A', 0.05), { opacity: 0.1 }],
    ['the name, as typed', (editor) => editor.renameLayer('A', ' Ink '), { name: ' Ink ' }],
  ])('change %s and the dirty mark without an undo step', (_case, edit, expected) => {
    const { editor, history } = editorWith(layersDocument());
    const tab = { id: 'tab-1', title: 'a', filePath: null, editor: history, savedRevision: history.revision, view: null };
    edit(editor);
    expect(findLayer(history.doc, 'A')).toMatchObject(expected);
    expect(editor.layers.find((entry) => entry.id === 'A')).toMatchObject(expected);
    expect(isTabDirty(tab)).toBe(true);
    expect(history.stepNames).toEqual([]);
    expect(editor.canUndo).toBe(false);
  });

  it('leaves an opacity that does not change, and a group without an alpha lock', () => {
    const { editor, history } = editorWith(layersDocument());
    const revision = history.revision;
    editor.setLayerOpacity('A', 1);
    editor.toggleLayerAlphaLocked('G');
    expect(history.revision).toBe(revision);
    expect(findLayer(history.doc, 'G')?.alphaLocked).toBeUndefined();
  });
});

describe('adding, deleting and ordering layers', () => {
  it('adds numbered layers above the active one, or above its whole group, and makes them active', () => {
    const { editor, history } = editorWith(layersDocument());
    editor.setActiveLayer('A');
    editor.addLayer();
    expect(ids(history.doc)[1]).toBe(editor.activeLayerId);
    expect(findLayer(history.doc, editor.activeLayerId)?.name).toBe('Layer 5');
    editor.setActiveLayer('g1');
    editor.addLayer();
    const added = findLayer(history.doc, editor.activeLayerId)!;
    expect([added.name, added.parentId, ids(history.doc).at(-1)]).toEqual(['Layer 6', undefined, added.id]);
    expect(history.stepNames).toEqual(['addLayer', 'addLayer']);
  });

  it('deletes a group with what is inside it, in one step, and passes the active place on', () => {
    const { editor, history } = editorWith(layersDocument());
    editor.setActiveLayer('G');
    editor.deleteLayer('G');
    expect(ids(history.doc)).toEqual(['A', 'B']);
    expect(editor.activeLayerId).toBe('B');
    editor.undo();
    expect(ids(history.doc)).toEqual(['A', 'B', 'G', 'g1']);
  });

  it('keeps the last layer', () => {
    const { editor, history } = editorWith(layersDocument({ layers: [layer('A')] }));
    editor.deleteLayer('A');
    expect(ids(history.doc)).toEqual(['A']);
  });

  it.each<[string, 'up' | 'down', string[]]>([
    ['A', 'up', ['B', 'A', 'G', 'g1']],
    ['A', 'down', ['A', 'B', 'G', 'g1']],
    ['B', 'up', ['A', 'G', 'g1', 'B']],
    ['G', 'up', ['A', 'B', 'G', 'g1']],
    ['g1', 'up', ['A', 'B', 'G', 'g1']],
  ])('moves %s %s among its siblings, a group with its members', (layerId, direction, expected) => {
    const { editor, history } = editorWith(layersDocument());
    editor.moveLayer(layerId, direction);
    expect(ids(history.doc)).toEqual(expected);
    expect(findLayer(history.doc, 'g1')?.parentId).toBe('G');
  });
});

describe('a layer from the selection', () => {
  it.each([
    ['copy', false, [1, 2, 0, 1], ['addLayer']],
    ['cut', false, [1, 0, 0, 0], ['layerViaCut']],
    ['cut', true, [1, 2, 0, 1], ['addLayer']],
  ] as const)('%s (source locked: %s)', (mode, locked, source, steps) => {
    const { editor, history } = editorWith(layersDocument({ layers: [layer('A', { locked }), layer('B')] }));
    editor.setActiveLayer('A');
    editor.setSelection(new Set(['1,0', '1,1', '0,1']));
    editor.layerFromSelection(mode);
    const made = editor.activeLayerId;
    expect(ids(history.doc)).toEqual(['A', made, 'B']);
    expect(celPixels(history.doc, made, 'f1')).toEqual([0, 2, 0, 1]);
    expect(celPixels(history.doc, 'A', 'f1')).toEqual(source);
    expect(history.stepNames).toEqual(steps);
    editor.undo();
    expect(ids(history.doc)).toEqual(['A', 'B']);
    expect(celPixels(history.doc, 'A', 'f1')).toEqual([1, 2, 0, 1]);
  });

  it('makes nothing when the selection holds no pixel', () => {
    const { editor, history } = editorWith(layersDocument());
    editor.setActiveLayer('A');
    editor.setSelection(new Set(['0,1']));
    editor.layerFromSelection('copy');
    expect(ids(history.doc)).toEqual(['A', 'B', 'G', 'g1']);
    expect(getCel(history.doc, 'A', 'f1')).toBeDefined();
  });
});

describe('layer outlines', () => {
  it('previews live without a step and records one step whose undo gives back the outline from before', () => {
    const before = { color: 2, width: 1, shape: 'square', place: 'outside' } as const;
    const { editor, history } = editorWith(layersDocument({ layers: [layer('A', { outline: { ...before } })] }));
    editor.setLayerOutline('A', { width: 3 }, true);
    editor.setLayerOutline('A', { width: 5 }, true);
    expect(findLayer(history.doc, 'A')?.outline).toEqual({ ...before, width: 5 });
    editor.setLayerOutline('A', { color: 9 }, true);
    expect(findLayer(history.doc, 'A')?.outline?.color).toBe(2);
    expect(history.stepNames).toEqual([]);

    editor.setLayerOutline('A', { width: 5 });
    expect(findLayer(history.doc, 'A')?.outline).toEqual({ ...before, width: 5 });
    expect(history.stepNames).toEqual(['setLayerOutline']);
    editor.undo();
    expect(findLayer(history.doc, 'A')?.outline).toEqual(before);
  });
});
