import { describe, expect, it } from 'vitest';
import { fixtureDocument } from '../core/document/documentFixtures';
import { editorWith } from './editorFixtures';
import { defaultSliceName } from './sliceActions';

describe('slices made on the stage', () => {
  it('take the next free default name and become selected; moves and bad sizes go through the op', () => {
    const { editor } = editorWith(fixtureDocument({ width: 16, height: 16 }));
    const first = editor.addSlice({ x: 1, y: 1, w: 3, h: 2 });
    expect(first).not.toBeNull();
    expect(editor.selectedSliceId).toBe(first);
    expect(editor.updateSlice(first!, { x: 4, y: 5 })).toBeNull();
    expect(editor.slices.map(({ name, x, y, w, h }) => ({ name, x, y, w, h }))).toEqual([
      { name: 'slice-1', x: 4, y: 5, w: 3, h: 2 },
    ]);
    expect(editor.updateSlice(first!, { w: 0 })).not.toBeNull();
    expect(editor.slices[0].w).toBe(3);
  });

  it('are renamed, flagged and deleted by id; deleting the selected one clears the selection', () => {
    const { editor } = editorWith(fixtureDocument({ width: 16, height: 16 }));
    const first = editor.addSlice({ x: 1, y: 1, w: 3, h: 2 }) as string;
    const second = editor.addSlice({ x: 5, y: 5, w: 2, h: 2 }) as string;
    expect(editor.updateSlice(first, { name: 'hero', export: false })).toBeNull();
    expect(editor.updateSlice(second, { name: 'hero' })).not.toBeNull();
    expect(editor.slices.map(({ name, export: exported }) => [name, exported])).toEqual([
      ['hero', false],
      ['slice-2', true],
    ]);
    editor.setSelectedSliceId(first);
    editor.deleteSlice(second);
    expect(editor.selectedSliceId).toBe(first);
    editor.deleteSlice(first);
    expect(editor.selectedSliceId).toBeNull();
    expect(editor.slices).toEqual([]);
  });

  it('step the number up past names already taken', () => {
    expect(defaultSliceName([{ name: 'slice-2' }, { name: 'hero' }])).toBe('slice-3');
    expect(defaultSliceName([{ name: 'slice-1' }])).toBe('slice-2');
    expect(defaultSliceName([{ name: 'x' }, { name: 'slice-3' }])).toBe('slice-4');
  });
});
