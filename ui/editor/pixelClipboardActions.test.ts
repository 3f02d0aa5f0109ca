import { describe, expect, it } from 'vitest';
import { celKey } from '../core/document/cel';
import { packRgba } from '../core/document/color';
import { toDocumentFile } from '../core/document/toDocumentFile';
import type { Document } from '../core/document/document';
import { cel, fixtureDocument, layer } from '../core/document/documentFixtures';
import { StepHistory, celPixels, editorWith } from './editorFixtures';

const red = packRgba(255, 0, 0);
const green = packRgba(0, 255, 0);

/** w × h with layers "A" (the given pixels) and "B" (empty); slot 1 red, 2 green. */
function clipboardDocument(width: number, height: number, pixels: number[] = [], fields: Partial<Document> = {}): Document {
  const aPixels = new Uint8Array(width * height);
  aPixels.set(pixels);
  return fixtureDocument({
    width,
    height,
    palette: { colors: [0, red, green] },
    layers: [layer('A'), layer('B')],
    cels: new Map([[celKey('A', 'f1'), cel('A', 'f1', aPixels)]]),
    ...fields,
  });
}

function onLayerA(document: Document, preferences: Record<string, string> = {}) {
  const setup = editorWith(document, preferences);
  setup.editor.setActiveLayer('A');
  return setup;
}

describe('edits on a layer without a cel', () => {
  it.each<[string, (editor: ReturnType<typeof onLayerA>['editor']) => void]>([
    ['a paste', (editor) => {
      editor.selectAll();
      editor.copySelection();
      editor.setActiveLayer('B');
      editor.paste();
      editor.commitFloating();
    }],
    ['a fill', (editor) => {
      editor.setActiveLayer('B');
      editor.setCurrentColor('#ff0000');
      editor.fillSelection();
    }],
  ])('%s is one step whose undo gives back the document without the cel it made', (_, edit) => {
    const { editor, history } = onLayerA(clipboardDocument(3, 2, [1, 0, 2, 0, 1, 0]));
    const savedText = () => JSON.stringify(toDocumentFile(history.doc));
    const before = savedText();
    edit(editor);
    expect(history.doc.cels.has(celKey('B', 'f1'))).toBe(true);
    editor.undo();
    expect(history.doc.cels.has(celKey('B', 'f1'))).toBe(false);
    expect(savedText()).toBe(before);
  });
});

describe('copy and paste', () => {
  it('pastes a copy of everything as floating pixels at its origin with the move tool, and writes it down as one step', () => {
    const { editor, history } = onLayerA(clipboardDocument(3, 2, [1, 0, 2, 0, 1, 0]));
    editor.selectAll();
    expect(editor.copySelection()).toBe('ok');
    expect(editor.canPaste).toBe(true);
    editor.setActiveLayer('B');
    editor.paste();
    expect(editor.floating).toEqual({
      width: 3,
      height: 2,
      x: 0,
      y: 0,
      pixels: [
        ['#ff0000', null, '#00ff00'],
        [null, '#ff0000', null],
      ],
    });
    expect([editor.currentTool, editor.selection]).toEqual(['move', null]);
    editor.commitFloating();
    expect(editor.floating).toBeNull();
    expect(celPixels(history.doc, 'B', 'f1')).toEqual([1, 0, 2, 0, 1, 0]);
    expect(history.stepNames).toEqual(['pixelDelta']);
    expect([...(editor.selection ?? [])].sort()).toEqual(['0,0', '1,1', '2,0']);
  });

  it('keeps a block larger than the canvas at the top-left corner and clips it when written', () => {
    const big = clipboardDocument(48, 48, new Array(48 * 48).fill(1));
    const { editor } = onLayerA(big);
    const selection = new Set<string>();
    for (let y = 5; y < 45; y++) for (let x = 5; x < 45; x++) selection.add(`${x},${y}`);
    editor.setSelection(selection);
    editor.copySelection();
    const small = new StepHistory(clipboardDocument(32, 32));
    editor.attachEditor(small, { activeLayerId: 'A', activeFrameId: 'f1', selection: null });
    editor.paste();
    expect(editor.floating).toMatchObject({ width: 40, height: 40, x: 0, y: 0 });
    editor.commitFloating();
    expect(celPixels(small.doc, 'A', 'f1').every((slot) => slot === 1)).toBe(true);
    expect(editor.selection?.size).toBe(32 * 32);
  });

  it('copies a selection half off the canvas as a block of its whole size, empty off the canvas', () => {
    const { editor } = onLayerA(clipboardDocument(2, 1, [1, 2]));
    editor.setSelection(new Set(['1,0', '2,0', '2,1']));
    expect(editor.copySelection()).toBe('ok');
    editor.paste();
    expect(editor.floating).toMatchObject({
      width: 2,
      height: 2,
      pixels: [
        ['#00ff00', null],
        [null, null],
      ],
    });
  });

  it('says what it could not copy: "noop" for a selection over empty pixels, "none" without anything', () => {
    const { editor } = onLayerA(clipboardDocument(2, 1, [1, 0]));
    expect(editor.canCopy).toBe(false);
    expect(editor.copySelection()).toBe('none');
    editor.setSelection(new Set(['1,0']));
    expect(editor.canCopy).toBe(true);
    expect(editor.copySelection()).toBe('noop');
    expect(editor.canPaste).toBe(false);
  });

  it('copies what the armed move tool would take from several layers, the upper one’s pixel on top', () => {
    const document = clipboardDocument(3, 1, [1, 1, 0]);
    document.cels.set(celKey('B', 'f1'), cel('B', 'f1', Uint8Array.of(0, 2, 2)));
    const { editor } = onLayerA(document);
    editor.setCurrentTool('move');
    editor.setSelectedLayerIds(['B', 'A']);
    expect(editor.canCopy).toBe(true);
    expect(editor.copySelection()).toBe('ok');
    editor.paste();
    expect(editor.floating?.pixels).toEqual([['#ff0000', '#00ff00', '#00ff00']]);
  });

  it('copies floating pixels, and writes down floating pixels before pasting over them', () => {
    const { editor, history } = onLayerA(clipboardDocument(3, 1, [1, 0, 0]));
    editor.setSelection(new Set(['0,0']));
    editor.copySelection();
    editor.paste();
    editor.nudgeFloating(1, 0);
    expect(editor.copySelection()).toBe('ok');
    editor.paste();
    expect(celPixels(history.doc, 'A', 'f1')).toEqual([1, 1, 0]);
    expect(editor.floating).toMatchObject({ x: 1, y: 0 });
  });

  it('drops a paste onto a locked layer without writing it', () => {
    const { editor, history } = onLayerA(clipboardDocument(2, 1, [1, 0]));
    editor.selectAll();
    editor.copySelection();
    history.doc.layers[1].locked = true;
    editor.setActiveLayer('B');
    editor.paste();
    editor.commitFloating();
    expect([editor.floating, history.canUndo]).toEqual([null, false]);
    expect(celPixels(history.doc, 'B', 'f1')).toEqual([0, 0]);
  });
});

describe('cut, delete and fill of selected pixels', () => {
  it('cuts: copies, clears as one step and lets the selection go', () => {
    const { editor, history } = onLayerA(clipboardDocument(3, 1, [1, 2, 1]));
    expect(editor.cutSelection()).toBe('none');
    editor.setSelection(new Set(['0,0', '1,0']));
    expect(editor.cutSelection()).toBe('ok');
    expect(celPixels(history.doc, 'A', 'f1')).toEqual([0, 0, 1]);
    expect([editor.selection, history.stepNames]).toEqual([null, ['pixelDelta']]);
    editor.setSelection(new Set(['0,0']));
    expect(editor.cutSelection()).toBe('noop');
    editor.setActiveLayer('B');
    editor.paste();
    expect(editor.floating?.pixels).toEqual([['#ff0000', '#00ff00']]);
  });

  it('deletes the selected pixels as one step, or says why not', () => {
    const { editor, history } = onLayerA(clipboardDocument(3, 1, [1, 2, 1]));
    expect(editor.deleteSelection()).toBe('none');
    editor.setSelection(new Set(['2,0']));
    expect(editor.deleteSelection()).toBe('ok');
    expect(celPixels(history.doc, 'A', 'f1')).toEqual([1, 2, 0]);
    editor.setSelection(new Set(['2,0']));
    expect(editor.deleteSelection()).toBe('noop');
    history.doc.layers[0].locked = true;
    expect(editor.deleteSelection()).toBe('locked');
    history.doc.layers[0].locked = false;
    history.doc.layers[0].visible = false;
    expect(editor.cutSelection()).toBe('hidden');
  });

  it('fills the whole cel without a selection, only painted pixels under the alpha lock, with either colour', () => {
    const { editor, history } = onLayerA(clipboardDocument(3, 1, [1, 0, 0]));
    editor.setCurrentColor('#00ff00');
    editor.setBackgroundColor('#0000ff');
    expect(editor.fillSelection()).toBe('ok');
    expect(celPixels(history.doc, 'A', 'f1')).toEqual([2, 2, 2]);
    expect(editor.fillSelection()).toBe('noop');
    editor.undo();
    history.doc.layers[0].alphaLocked = true;
    expect(editor.fillSelectionBg()).toBe('ok');
    expect(celPixels(history.doc, 'A', 'f1')).toEqual([3, 0, 0]);
    editor.setSelection(new Set(['1,0']));
    expect(editor.fillSelection()).toBe('noop');
    expect(history.stepNames).toEqual(['pixelDelta']);
  });

  it('fills an empty layer’s selected pixels, and answers "paletteFull" when the colour cannot be added', () => {
    const colors = [0, ...Array.from({ length: 255 }, (_, i) => packRgba(i, 9, 9))];
    const { editor, history } = onLayerA(clipboardDocument(3, 1, [], { palette: { colors } }));
    editor.setActiveLayer('B');
    editor.setSelection(new Set(['1,0', '7,7']));
    editor.setCurrentColor('#ff00ff');
    expect(editor.fillSelection()).toBe('paletteFull');
    editor.setCurrentColor('#030909');
    expect(editor.fillSelection()).toBe('ok');
    expect(celPixels(history.doc, 'B', 'f1')).toEqual([0, 4, 0]);
  });
});
