import { describe, expect, it } from 'vitest';
import { fixtureDocument } from '../core/document/documentFixtures';
import { editorWith } from './editorFixtures';

const keys = (selection: ReadonlySet<string> | null) => [...(selection ?? [])].sort();

describe('saved selections', () => {
  it('are saved with the next free default name, a blank name counting as none, and renamed by id', () => {
    const { editor } = editorWith(fixtureDocument({ width: 4, height: 4 }));
    expect(editor.saveSelection()).toBeNull();
    editor.setSelection(new Set(['0,0', '1,0']));
    const first = editor.saveSelection();
    expect(first).not.toBeNull();
    const second = editor.saveSelection('   ');
    const named = editor.saveSelection('  head ');
    expect(editor.selections.map((row) => row.name)).toEqual(['selection-1', 'selection-2', 'head']);
    expect(Array.from(editor.selections[0].mask.subarray(0, 4))).toEqual([1, 1, 0, 0]);
    expect(editor.renameSavedSelection(second as string, 'head')).not.toBeNull();
    expect(editor.renameSavedSelection(second as string, 'body')).toBeNull();
    editor.deleteSavedSelection(named as string);
    expect(editor.selections.map((row) => row.name)).toEqual(['selection-1', 'body']);
  });

  it('keeps only the pixels inside the canvas and saves nothing when none are', () => {
    const { editor } = editorWith(fixtureDocument({ width: 4, height: 4 }));
    editor.setSelection(new Set(['-1,0', '9,9']));
    expect(editor.saveSelection()).toBeNull();
    editor.setSelection(new Set(['-1,0', '3,3']));
    expect(editor.saveSelection()).not.toBeNull();
    expect(editor.selections[0].mask.reduce((sum, value) => sum + value, 0)).toBe(1);
  });

  it.each([
    ['new', ['2,0', '3,0']],
    ['add', ['1,0', '2,0', '3,0']],
    ['subtract', ['1,0']],
    ['intersect', ['2,0']],
  ] as const)('load into the selection by mode %s', (mode, expected) => {
    const { editor } = editorWith(fixtureDocument({ width: 4, height: 4 }));
    editor.setSelection(new Set(['2,0', '3,0']));
    const saved = editor.saveSelection() as string;
    editor.setSelection(new Set(['1,0', '2,0']));
    editor.loadSelection(saved, mode);
    expect(keys(editor.selection)).toEqual(expected);
  });

  it('do not load a mask of another canvas size', () => {
    const stale = { id: 'sel-old', name: 'old', mask: new Uint8Array(9).fill(1) };
    const { editor } = editorWith(fixtureDocument({ width: 4, height: 4, selections: [stale] }));
    editor.loadSelection('sel-old');
    expect(editor.selection).toBeNull();
    editor.loadSelection('sel-missing');
    expect(editor.selection).toBeNull();
  });
});
