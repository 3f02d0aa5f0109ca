import { describe, expect, it } from 'vitest';
import { getCel } from '../core/document/cel';
import { EditorApi } from './editorApi';
import { ManualFrames } from './editorFixtures';
import { createMemoryStorage } from './memoryStorage';

function editorOver(storage: Storage): EditorApi {
  return new EditorApi({ width: 16, height: 16, initialColors: ['#ff0000'], toolStorage: storage, frameScheduler: new ManualFrames() });
}

const library = JSON.stringify([
  { id: 'brush-a', name: 'Leaf', w: 1, h: 1, cells: ['#00ff00'] },
  { id: 'brush-b', name: 'Dot', w: 1, h: 1, cells: ['#0000ff'] },
]);

/** How many pixels of the active cel hold a colour. */
function paintedPixels(editor: EditorApi): number {
  const cel = getCel(editor.editor.doc, editor.activeLayerId, editor.activeFrameId);
  return cel ? cel.pixels.filter((slot) => slot !== 0).length : 0;
}

describe('tool options the bar sets', () => {
  it('come back in a new editor over the same storage', () => {
    const storage = createMemoryStorage();
    const editor = editorOver(storage);
    editor.setToolBrush('pen', { kind: 'square', size: 7 });
    editor.setToolInk('shape', 'dither');
    editor.setDitherPattern('d78');
    editor.setDitherBg('bg');
    editor.setShadeDir('lighter');
    editor.setGradientOpts({ bands: true });
    editor.setPixelPerfect(true);
    editor.setIsoShapeKind('cone');
    editor.setIsoShapeEdges(true);
    editor.setIsoShapeChamfer(4);
    editor.setShapeOutline(true);
    editor.setLassoFillMode('polygon');
    editor.setLassoSelectMode('polygon');

    const again = editorOver(storage);
    expect(again.brushes.pen).toEqual({ kind: 'square', size: 7 });
    expect(again.inks).toEqual({ pen: 'solid', fill: 'solid', shape: 'dither' });
    expect([again.ditherPattern, again.ditherBg, again.shadeDir]).toEqual(['d78', 'bg', 'lighter']);
    expect(again.gradientOpts).toEqual({ source: 'fgbg', bands: true, reverse: false });
    expect([again.pixelPerfect, again.isoShapeKind, again.isoShapeEdges, again.isoShapeChamfer]).toEqual([
      true,
      'cone',
      true,
      4,
    ]);
    expect([again.shapeOutline, again.lassoFillMode, again.lassoSelectMode]).toEqual([true, 'polygon', 'polygon']);
  });

  it('paint a pen stroke as wide as the chosen size', () => {
    const editor = editorOver(createMemoryStorage());
    editor.setToolBrush('pen', { kind: 'square', size: 3 });
    editor.setPixel(8, 8);
    expect(paintedPixels(editor)).toBe(9);
    editor.setToolBrush('pen', { size: 1 });
    editor.setPixel(1, 1);
    expect(paintedPixels(editor)).toBe(10);
  });

  it('keep shade and blend inks to the pen', () => {
    const editor = editorOver(createMemoryStorage());
    editor.setToolInk('fill', 'shade');
    editor.setToolInk('shape', 'blend');
    editor.setToolInk('pen', 'blend');
    expect(editor.inks).toEqual({ pen: 'blend', fill: 'solid', shape: 'solid' });
  });

  it.each([
    [70.4, 64],
    [-3, 0],
    [2.6, 3],
    [Number.NaN, 0],
  ])('hold the chamfer %s to %s', (asked, kept) => {
    const storage = createMemoryStorage();
    editorOver(storage).setIsoShapeChamfer(asked);
    expect(storage.getItem('uloeditor:isoShapeChamfer')).toBe(String(kept));
  });

  it('rename a library brush by its trimmed name and ignore a blank one', () => {
    const storage = createMemoryStorage({ 'uloeditor:customBrushes': library });
    const editor = editorOver(storage);
    editor.renameCustomBrush('brush-a', '  Fern ');
    editor.renameCustomBrush('brush-b', '   ');
    expect(editor.customBrushes.map((brush) => brush.name)).toEqual(['Fern', 'Dot']);
    expect(editorOver(storage).customBrushes[0].name).toBe('Fern');
  });

  it('put the pen back on a 1-pixel round brush when its custom brush is deleted', () => {
    const storage = createMemoryStorage({ 'uloeditor:customBrushes': library });
    const editor = editorOver(storage);
    editor.setToolBrush('pen', { kind: 'custom', brushId: 'brush-a' });
    editor.deleteCustomBrush('brush-b');
    expect(editor.brushes.pen).toEqual({ kind: 'custom', brushId: 'brush-a', mode: 'colors' });
    editor.deleteCustomBrush('brush-a');
    expect(editor.brushes.pen).toEqual({ kind: 'round', size: 1 });
    expect(editorOver(storage).customBrushes).toEqual([]);
    expect(editorOver(storage).brushes.pen).toEqual({ kind: 'round', size: 1 });
  });
});

describe('a brush made from the selection', () => {
  const selectionOf = (...cells: [number, number][]) => new Set(cells.map(([x, y]) => `${x},${y}`));

  it('takes floating pixels as they float', () => {
    const editor = editorOver(createMemoryStorage());
    editor.setCurrentColor('#ff0000');
    for (const x of [5, 7]) {
      editor.setPixel(x, 5);
      editor.endStroke();
    }
    editor.setSelection(selectionOf([5, 5], [6, 5], [7, 5]));
    editor.beginMove(5, 5, false);
    editor.setFloatingPos(0, 0);
    expect(editor.createBrushFromSelection()).toBe('ok');
    expect(editor.customBrushes[0]).toMatchObject({ w: 3, h: 1, cells: ['#ff0000', null, '#ff0000'] });
  });
});
