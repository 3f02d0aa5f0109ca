import { describe, expect, it } from 'vitest';
import { celKey } from '../core/document/cel';
import { cel, fixtureDocument, frame, layer } from '../core/document/documentFixtures';
import type { Slice } from '../core/document/slice';
import { editorWith } from './editorFixtures';

const red = 0xff0000ff;
const blue = 0x0000ffff;

/** A 4 × 2 picture: red, blue, clear, red / clear, red, blue, clear. */
function pictureDocument(slices: Slice[] = [], variants: { id: string; name: string; colors: (number | null)[] }[] = []) {
  return fixtureDocument({
    width: 4,
    height: 2,
    palette: { colors: [0, red, blue], variants },
    layers: [layer('l')],
    frames: [frame('f1')],
    cels: new Map([[celKey('l', 'f1'), cel('l', 'f1', new Uint8Array([1, 2, 0, 1, 0, 1, 2, 0]))]]),
    slices,
  });
}

const slice = (id: string, name: string, x: number, y: number, w: number, h: number, exported = true): Slice => ({
  id,
  name,
  x,
  y,
  w,
  h,
  export: exported,
});

const rgbaOf = (...colors: number[]) => new Uint8Array(colors.flatMap((c) => (c === 0 ? [0, 0, 0, 0] : [c >>> 24, (c >>> 16) & 255, (c >>> 8) & 255, c & 255])));

describe('export pictures of the active frame', () => {
  it('cuts each slice marked for export at the scale, clipped to the canvas, and names the slices off it', () => {
    const { editor } = editorWith(
      pictureDocument([slice('s1', 'head', 0, 0, 2, 1), slice('s2', 'gone', 9, 9, 2, 2), slice('s3', 'edge', 3, 1, 3, 3), slice('s4', 'skip', 0, 0, 1, 1, false)]),
    );
    const { files, collision, skipped } = editor.exportSlicePixels(2);
    expect(collision).toBeNull();
    expect(skipped).toEqual(['gone']);
    expect(files.map((file) => [file.filename, file.name, file.width, file.height])).toEqual([
      ['head.png', 'head', 4, 2],
      ['edge.png', 'edge', 2, 2],
    ]);
    expect(files[0].rgba).toEqual(rgbaOf(red, red, blue, blue, red, red, blue, blue));
    expect(editor.exportOneSlicePixels('s3')).toMatchObject({ filename: 'edge.png', width: 1, height: 1, rgba: rgbaOf(0) });
  });

  it('answers null for a slice wholly off the canvas or gone', () => {
    const { editor } = editorWith(pictureDocument([slice('s2', 'gone', 9, 9, 2, 2)]));
    expect(editor.exportOneSlicePixels('s2')).toBeNull();
    expect(editor.exportOneSlicePixels('nope')).toBeNull();
  });

  it('stops a slice export whose names collide as file names', () => {
    const { editor } = editorWith(pictureDocument([slice('a', 'a/b', 0, 0, 1, 1), slice('b', 'a:b', 1, 0, 1, 1)]));
    expect(editor.exportSlicePixels()).toEqual({ files: [], collision: 'a/b / a:b → a_b.png', skipped: [] });
  });

  it('draws the frame once in the base colours and once per variant, each with its own colours', () => {
    const night = { id: 'variant-n', name: 'night', colors: [null, blue, null] };
    const { editor } = editorWith(pictureDocument([], [night]));
    const { files, collision } = editor.exportVariantPixels('hero');
    expect(collision).toBeNull();
    expect(files.map((file) => file.filename)).toEqual(['hero.png', 'hero_night.png']);
    expect(files[0].rgba.subarray(0, 8)).toEqual(rgbaOf(red, blue));
    expect(files[1].rgba.subarray(0, 8)).toEqual(rgbaOf(blue, blue));
  });

  it('writes no variant when two variants sanitise to the same file name', () => {
    const variants = [
      { id: 'variant-1', name: 'a/b', colors: [] },
      { id: 'variant-2', name: 'a:b', colors: [] },
    ];
    const { editor } = editorWith(pictureDocument([], variants));
    expect(editor.exportVariantPixels('hero')).toEqual({ files: [], collision: 'hero_a_b.png' });
  });
});

describe('custom brushes from pixels', () => {
  it('makes a brush of the selected pixels of the frame as shown, gives it to the pen and names it by count', () => {
    const { editor } = editorWith(pictureDocument());
    expect(editor.createBrushFromSelection()).toBe('no-selection');
    editor.setSelection(new Set(['0,0', '1,0', '2,0', '1,1']));
    expect(editor.createBrushFromSelection()).toBe('ok');
    const [brush] = editor.customBrushes;
    expect(brush).toMatchObject({ name: 'Brush 1', w: 3, h: 2, cells: ['#ff0000', '#0000ff', null, null, '#ff0000', null] });
    expect(editor.brushes.pen).toEqual({ kind: 'custom', brushId: brush.id, mode: 'colors' });
  });

  it.each([
    ['nothing opaque is selected', ['2,0', '0,1'], 'empty'],
    ['the selection is wider than 64', ['0,0', '64,0'], 'too-large'],
  ] as const)('refuses when %s', (_case, keys, expected) => {
    const { editor } = editorWith(fixtureDocument({ width: 80, height: 2, layers: [layer('l')] }));
    editor.setSelection(new Set(keys));
    expect(editor.createBrushFromSelection()).toBe(expected);
    expect(editor.customBrushes).toEqual([]);
  });

  it('imports a picture as a brush named after it, refusing one over 64 pixels or fully clear', () => {
    const { editor } = editorWith(pictureDocument());
    expect(editor.importCustomBrush('wide', 65, 10, new Uint8Array(65 * 10 * 4))).toBe('too-large');
    expect(editor.importCustomBrush('clear', 2, 1, new Uint8Array(8))).toBe('empty');
    expect(editor.importCustomBrush('Leaf', 2, 1, rgbaOf(0, 0x11223380))).toBe('ok');
    expect(editor.importCustomBrush('  ', 1, 1, rgbaOf(red))).toBe('ok');
    expect(editor.customBrushes.map((brush) => [brush.name, brush.cells])).toEqual([
      ['Leaf', [null, '#11223380']],
      ['Brush 2', ['#ff0000']],
    ]);
  });
});

describe('saved recipes and part modes', () => {
  it('keeps the recipe list without an undo step and removes it when emptied', () => {
    const { editor, history } = editorWith(pictureDocument());
    const revision = history.revision;
    editor.setExportRecipes([{ name: 'walk', kind: 'gif' }]);
    expect(history.doc.exports).toEqual([{ name: 'walk', kind: 'gif' }]);
    expect(history.revision).toBeGreaterThan(revision);
    expect(history.canUndo).toBe(false);
    editor.setExportRecipes([]);
    expect('exports' in history.doc).toBe(false);
  });
});
