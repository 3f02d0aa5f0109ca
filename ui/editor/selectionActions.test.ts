import { describe, expect, it } from 'vitest';
import { celKey } from '../core/document/cel';
import { packRgba } from '../core/document/color';
import type { Document } from '../core/document/document';
import { cel, fixtureDocument, layer } from '../core/document/documentFixtures';
import { celPixels, editorWith } from './editorFixtures';

const keys = (selection: ReadonlySet<string> | null) => [...(selection ?? [])].sort();

/**
 * 4 × 2 on layer "A" (slots by row): 1 1 2 0 / 3 0 1 1; layer "B" above holds slot 2 at (3, 0).
 * Slot 1 red, 2 a red one step off, 3 blue.
 */
function selectionDocument(fields: Partial<Document> = {}): Document {
  return fixtureDocument({
    width: 4,
    height: 2,
    palette: { colors: [0, packRgba(200, 0, 0), packRgba(204, 0, 0), packRgba(0, 0, 200)] },
    layers: [layer('A'), layer('B')],
    cels: new Map([
      [celKey('A', 'f1'), cel('A', 'f1', Uint8Array.of(1, 1, 2, 0, 3, 0, 1, 1))],
      [celKey('B', 'f1'), cel('B', 'f1', Uint8Array.of(0, 0, 0, 2, 0, 0, 0, 0))],
    ]),
    ...fields,
  });
}

function onLayerA(preferences: Record<string, string> = {}, fields: Partial<Document> = {}) {
  const setup = editorWith(selectionDocument(fields), preferences);
  setup.editor.setActiveLayer('A');
  return setup;
}

describe('the live selection', () => {
  it('selects all, inverts, and keeps an empty selection as none', () => {
    const { editor } = onLayerA();
    editor.selectAll();
    expect(editor.selection?.size).toBe(8);
    editor.invertSelection();
    expect([editor.selection, editor.hasSelection]).toEqual([null, false]);
    editor.setSelection(new Set());
    expect(editor.selection).toBeNull();
    editor.setSelection(new Set(['0,0']));
    editor.invertSelection();
    expect(editor.selection?.size).toBe(7);
    editor.clearSelection();
    expect(editor.selection).toBeNull();
  });

  it('selects the pixels of a cel, combined by the mode', () => {
    const { editor } = onLayerA();
    editor.setSelection(new Set(['0,0', '1,1']));
    editor.selectCelOpaque('B', 'f1', 'add');
    expect(keys(editor.selection)).toEqual(['0,0', '1,1', '3,0']);
    editor.selectCelOpaque('A', 'f1', 'intersect');
    expect(keys(editor.selection)).toEqual(['0,0']);
    editor.selectCelOpaque('missing', 'f1', 'new');
    expect(keys(editor.selection)).toEqual(['0,0']);
  });

  it.each<[string, Record<string, string>, string[]]>([
    ['the region of one slot on the active cel', {}, ['3,0']],
    ['every pixel of the slot when not contiguous', { 'uloeditor:wandContiguous': '0' }, ['1,1', '3,0']],
    ['the region in the frame as shown with all layers', { 'uloeditor:wandSampleAllLayers': '1' }, ['2,0', '3,0']],
  ])('the wand picks %s', (_case, preferences, picked) => {
    const { editor } = onLayerA(preferences);
    editor.selectSimilarAt(3, 0, 'new');
    expect(keys(editor.selection)).toEqual(picked);
    editor.selectSimilarAt(4, 0, 'new');
    expect(keys(editor.selection)).toEqual(picked);
  });

  it('wraps the wand across the edge in tile mode', () => {
    const { editor } = onLayerA({}, { tile: 'x' });
    editor.selectSimilarAt(2, 1, 'new');
    expect(keys(editor.selection)).toEqual(['2,1', '3,1']);
    editor.selectSimilarAt(3, 0, 'new');
    expect(keys(editor.selection)).toEqual(['3,0']);
  });

  it('previews similar colours from the selection it began with, however the tolerance moves, and can give it back', () => {
    const { editor } = onLayerA({ 'uloeditor:wandContiguous': '0' });
    editor.setSelection(new Set(['0,1']));
    editor.previewSimilar(0, 0, 'add', 0);
    expect(keys(editor.selection)).toEqual(['0,0', '0,1', '1,0', '2,1', '3,1']);
    editor.previewSimilar(0, 0, 'add', 10);
    expect(keys(editor.selection)).toEqual(['0,0', '0,1', '1,0', '2,0', '2,1', '3,1']);
    editor.previewSimilar(0, 0, 'add', 0);
    expect(editor.selection?.size).toBe(5);
    editor.cancelSimilarPreview();
    expect(keys(editor.selection)).toEqual(['0,1']);
    editor.previewSimilar(0, 0, 'new', 10);
    editor.commitSimilarPreview();
    editor.cancelSimilarPreview();
    expect(editor.selection?.size).toBe(5);
  });

  it('selects a slot’s pixels of the active cel and answers how many there are', () => {
    const { editor } = onLayerA();
    expect(editor.selectPaletteIndex(1, 'new')).toBe(4);
    expect(editor.selection?.size).toBe(4);
    expect(editor.selectPaletteIndex(3, 'add')).toBe(1);
    expect(editor.selection?.size).toBe(5);
    expect(editor.selectPaletteIndex(0xee, 'new')).toBe(0);
    expect(editor.selection?.size).toBe(5);
  });

  it('keeps the wand options for the next start', () => {
    const { editor, storage } = onLayerA();
    editor.setWandContiguous(false);
    editor.setWandSampleAllLayers(true);
    expect([editor.wandContiguous, editor.wandSampleAllLayers]).toEqual([false, true]);
    expect(storage.entries.get('uloeditor:wandContiguous')).toBe('0');
    expect(storage.entries.get('uloeditor:wandSampleAllLayers')).toBe('1');
  });
});

describe('colour usage', () => {
  it('highlights the pixels of the frame as shown that use the slots, only while on', () => {
    const { editor } = onLayerA();
    editor.setColorUsageIndices([2]);
    expect(editor.colorUsageCells).toBeNull();
    editor.setColorUsageOn(true);
    expect(keys(editor.colorUsageCells)).toEqual(['2,0', '3,0']);
    expect(editor.colorUsageCells).toBe(editor.colorUsageCells);
    editor.setColorUsageIndices([]);
    expect(editor.colorUsageCells).toBeNull();
    editor.setColorUsageIndices([0xee]);
    expect(editor.colorUsageCells).toBeNull();
  });
});

describe('trimming the layer to the selection', () => {
  it('clears the active cel outside the selection as one step', () => {
    const { editor, history } = onLayerA();
    expect(editor.trimLayerToSelection()).toBe('noop');
    editor.setSelection(new Set(['0,0', '0,1']));
    expect(editor.trimLayerToSelection()).toBe('ok');
    expect(celPixels(history.doc, 'A', 'f1')).toEqual([1, 0, 0, 0, 3, 0, 0, 0]);
    expect(history.stepNames).toEqual(['pixelDelta']);
    expect(editor.trimLayerToSelection()).toBe('noop');
    editor.undo();
    expect(celPixels(history.doc, 'A', 'f1')).toEqual([1, 1, 2, 0, 3, 0, 1, 1]);
  });

  it.each([
    ['locked', { locked: true }],
    ['hidden', { visible: false }],
  ] as const)('refuses a %s layer', (word, fields) => {
    const { editor, history } = onLayerA({}, { layers: [layer('A', fields), layer('B')] });
    editor.setSelection(new Set(['0,0']));
    expect(editor.trimLayerToSelection()).toBe(word);
    expect(history.revision).toBe(0);
  });
});
