import { describe, expect, it } from 'vitest';
import { celKey } from '../core/document/cel';
import { packRgba } from '../core/document/color';
import type { Document } from '../core/document/document';
import { cel, fixtureDocument, layer } from '../core/document/documentFixtures';
import { celPixels, editorWith } from './editorFixtures';

/** 4 × 2: "A" holds red (1) at (0,0) and (1,0); "B" above holds green (2) at (1,1). */
function moveDocument(fields: Partial<Document> = {}): Document {
  return fixtureDocument({
    width: 4,
    height: 2,
    palette: { colors: [0, packRgba(255, 0, 0), packRgba(0, 255, 0)] },
    layers: [layer('A'), layer('B')],
    cels: new Map([
      [celKey('A', 'f1'), cel('A', 'f1', Uint8Array.of(1, 1, 0, 0, 0, 0, 0, 0))],
      [celKey('B', 'f1'), cel('B', 'f1', Uint8Array.of(0, 0, 0, 0, 0, 2, 0, 0))],
    ]),
    ...fields,
  });
}

/** An editor on a width × height picture in three colours on the one layer "A". */
function oneLayerEditor(width: number, height: number, picture: Uint8Array, tile: 'x' | 'y' | 'both' | null) {
  return editorWith(
    fixtureDocument({
      width,
      height,
      palette: { colors: [0, packRgba(255, 0, 0), packRgba(0, 255, 0), packRgba(0, 0, 255)] },
      layers: [layer('A')],
      cels: new Map([[celKey('A', 'f1'), cel('A', 'f1', picture.slice())]]),
      ...(tile ? { tile } : {}),
    }),
  );
}

function moving(fields: Partial<Document> = {}, preferences: Record<string, string> = {}) {
  const setup = editorWith(moveDocument(fields), preferences);
  setup.editor.setActiveLayer('A');
  setup.editor.setCurrentTool('move');
  return setup;
}

describe('moving pixels', () => {
  it('lifts pixels without a step, and undo puts them and the selection back leaving the history as it was', () => {
    const { editor, history } = moving();
    editor.runOp({ op: 'addFrame', afterFrameId: 'f1' });
    const selection = new Set(['0,0', '3,1']);
    editor.setSelection(selection);
    const revision = history.revision;
    expect(editor.beginMove(0, 0, false)).toEqual({ x: 0, y: 0 });
    expect(celPixels(history.doc, 'A', 'f1')).toEqual([0, 1, 0, 0, 0, 0, 0, 0]);
    expect(editor.floating).toEqual({ width: 1, height: 1, x: 0, y: 0, pixels: [['#ff0000']], kind: 'move', originX: 0, originY: 0 });
    expect([editor.selection, editor.canUndo, history.revision]).toEqual([null, true, revision]);
    expect(editor.undo()).toBe(true);
    expect(celPixels(history.doc, 'A', 'f1')).toEqual([1, 1, 0, 0, 0, 0, 0, 0]);
    expect([editor.floating, editor.selection, editor.canUndo, history.revision]).toEqual([null, selection, true, revision]);
  });

  it('commits a move as one step, the selection following the pixels', () => {
    const { editor, history } = moving();
    editor.selectAll();
    editor.beginMove(0, 0, false);
    editor.setFloatingPos(2, 1);
    editor.commitFloating();
    expect(celPixels(history.doc, 'A', 'f1')).toEqual([0, 0, 0, 0, 0, 0, 1, 1]);
    expect(history.stepNames).toEqual(['pixelDelta']);
    expect([...(editor.selection ?? [])].sort()).toEqual(['2,1', '3,1']);
    editor.undo();
    expect(celPixels(history.doc, 'A', 'f1')).toEqual([1, 1, 0, 0, 0, 0, 0, 0]);
  });

  it('moves several selected layers together as one step named "move"', () => {
    const { editor, history } = moving();
    editor.setSelectedLayerIds(['A', 'B', 'layer-of-another-document']);
    expect(editor.beginMove(0, 0, false)).toEqual({ x: 0, y: 0 });
    expect(editor.floating?.pixels).toEqual([
      ['#ff0000', '#ff0000'],
      [null, '#00ff00'],
    ]);
    editor.nudgeFloating(2, 0);
    editor.commitFloating();
    expect(celPixels(history.doc, 'A', 'f1')).toEqual([0, 0, 1, 1, 0, 0, 0, 0]);
    expect(celPixels(history.doc, 'B', 'f1')).toEqual([0, 0, 0, 0, 0, 0, 0, 2]);
    expect(history.stepNames).toEqual(['move']);
    expect(editor.selection).toBeNull();
  });

  it('wraps a committed move past the edge in tile mode "x"; a committed paste is cut off there', () => {
    const { editor, history } = moving({ tile: 'x' });
    editor.beginMove(0, 0, false);
    editor.setFloatingPos(3, 0);
    editor.commitFloating();
    expect(celPixels(history.doc, 'A', 'f1')).toEqual([1, 0, 0, 1, 0, 0, 0, 0]);

    const pasted = moving({ tile: 'x' });
    pasted.editor.selectAll();
    pasted.editor.copySelection();
    pasted.editor.setActiveLayer('B');
    pasted.editor.paste();
    pasted.editor.setFloatingPos(3, 0);
    pasted.editor.commitFloating();
    expect(celPixels(pasted.history.doc, 'B', 'f1')).toEqual([0, 0, 0, 1, 0, 2, 0, 0]);
  });

  it('lands a moved selection with holes exactly where a pixel-by-pixel move puts it, at the edges and past them, wrapped or cut off', () => {
    // 6 × 4 in three colours with transparent pixels; the selection leaves out the middle of the left column.
    const width = 6;
    const height = 4;
    const picture = Uint8Array.of(1, 0, 2, 2, 3, 1, 3, 1, 0, 0, 2, 2, 0, 2, 3, 1, 1, 0, 1, 1, 0, 3, 0, 2);
    const selected = (x: number, y: number) => !(x === 0 && (y === 1 || y === 2));
    /** The cel after moving the selected pixels by (dx, dy), one pixel at a time. */
    const movedByHand = (dx: number, dy: number, tile: 'x' | 'y' | 'both' | null) => {
      const out = picture.slice();
      const lifted: [number, number, number][] = [];
      for (let y = 0; y < height; y++) {
        for (let x = 0; x < width; x++) {
          if (picture[y * width + x] === 0 || !selected(x, y)) continue;
          lifted.push([x, y, picture[y * width + x]]);
          out[y * width + x] = 0;
        }
      }
      for (const [x, y, slot] of lifted) {
        let tx = x + dx;
        let ty = y + dy;
        if (tile === 'x' || tile === 'both') tx = ((tx % width) + width) % width;
        if (tile === 'y' || tile === 'both') ty = ((ty % height) + height) % height;
        if (tx >= 0 && tx < width && ty >= 0 && ty < height) out[ty * width + tx] = slot;
      }
      return Array.from(out);
    };
    const offsets: [number, number][] = [[0, 0], [1, 0], [2, 1], [-1, -1], [-3, 2], [5, 3], [-6, 0], [0, -4], [7, -5]];
    for (const tile of [null, 'x', 'y', 'both'] as const) {
      for (const [dx, dy] of offsets) {
        const { editor, history } = oneLayerEditor(width, height, picture, tile);
        editor.setActiveLayer('A');
        const keys = [];
        for (let y = 0; y < height; y++) for (let x = 0; x < width; x++) if (selected(x, y)) keys.push(`${x},${y}`);
        editor.setSelection(new Set(keys));
        const start = editor.beginMove(0, 0, false);
        expect(start, `${tile} ${dx},${dy}`).not.toBeNull();
        editor.nudgeFloating(dx, dy);
        editor.commitFloating();
        expect(celPixels(history.doc, 'A', 'f1'), `${tile} ${dx},${dy}`).toEqual(movedByHand(dx, dy, tile));
        editor.undo();
        expect(celPixels(history.doc, 'A', 'f1'), `${tile} ${dx},${dy} undone`).toEqual(Array.from(picture));
      }
    }
  });

  it('lands long stretches of a wide move whole, between holes and cut off at the edges, and undoes them', () => {
    // 40 × 3: stretches of 20, 19, 17, 22 and 31 pixels around transparent holes, all lifted by a move without a selection.
    const width = 40;
    const height = 3;
    const picture = Uint8Array.from({ length: width * height }, (_, i) => {
      const [x, y] = [i % width, Math.floor(i / width)];
      if (y === 0) return x < 20 ? 1 : x === 20 ? 0 : 2;
      if (y === 1) return x === 17 ? 0 : 3;
      return x < 31 ? 1 + (x >> 4) : 0;
    });
    for (const [dx, dy] of [[3, 0], [-5, 1], [17, -1], [0, 2], [-38, 0]]) {
      const wanted = new Uint8Array(width * height);
      for (let y = 0; y < height; y++) {
        for (let x = 0; x < width; x++) {
          const [tx, ty] = [x + dx, y + dy];
          const slot = picture[y * width + x];
          if (slot !== 0 && tx >= 0 && tx < width && ty >= 0 && ty < height) wanted[ty * width + tx] = slot;
        }
      }
      const { editor, history } = oneLayerEditor(width, height, picture, null);
      editor.setActiveLayer('A');
      expect(editor.beginMove(0, 0, false), `${dx},${dy}`).not.toBeNull();
      editor.nudgeFloating(dx, dy);
      editor.commitFloating();
      expect(celPixels(history.doc, 'A', 'f1'), `${dx},${dy}`).toEqual(Array.from(wanted));
      editor.undo();
      expect(celPixels(history.doc, 'A', 'f1'), `${dx},${dy} undone`).toEqual(Array.from(picture));
    }
  });

  it('skips a locked layer of a move of all layers and says so', () => {
    const { editor, history, feedback } = moving({ layers: [layer('A'), layer('B', { locked: true })] });
    expect(editor.beginMove(0, 0, false, true)).toEqual({ x: 0, y: 0 });
    expect(feedback).toEqual([['lockedSkipped']]);
    expect(editor.floating?.pixels).toEqual([['#ff0000', '#ff0000']]);
    expect(celPixels(history.doc, 'B', 'f1')).toEqual([0, 0, 0, 0, 0, 2, 0, 0]);
  });

  it('says there is nothing to move, naming the layer when it moves one', () => {
    const { editor, feedback } = moving();
    editor.setSelection(new Set(['3,1']));
    expect(editor.beginMove(0, 0, false)).toBeNull();
    editor.setSelectedLayerIds(['A', 'B']);
    expect(editor.beginMove(0, 0, false)).toBeNull();
    expect(feedback).toEqual([['nothingToMove', 'A'], ['nothingToMove']]);
    expect(editor.selection).toEqual(new Set(['3,1']));
  });

  it('picks the layer under the pointer, and lifts nothing more while pixels float', () => {
    const { editor } = moving();
    expect(editor.beginMove(1, 1, true)).toEqual({ x: 1, y: 1 });
    expect(editor.activeLayerId).toBe('B');
    expect(editor.beginMove(0, 0, true)).toBeNull();
    editor.cancelFloating();
    expect(editor.floating).toBeNull();
    expect(editor.canUndo).toBe(false);
  });

  it('drags a copy of the active cel’s pixels, leaving the cel, and writes it where it is dropped', () => {
    const { editor, history, feedback } = moving();
    editor.setSelection(new Set(['1,0', '1,1']));
    expect(editor.beginCopyDrag()).toEqual({ x: 1, y: 0 });
    expect(editor.floating).toEqual({ width: 1, height: 1, x: 1, y: 0, pixels: [['#ff0000']], kind: 'copy', originX: 1, originY: 0 });
    expect(celPixels(history.doc, 'A', 'f1')).toEqual([1, 1, 0, 0, 0, 0, 0, 0]);
    editor.setFloatingPos(3, 1);
    editor.commitFloating();
    expect(celPixels(history.doc, 'A', 'f1')).toEqual([1, 1, 0, 0, 0, 0, 0, 1]);
    expect(editor.selection).toEqual(new Set(['3,1']));
    editor.setActiveLayer('B');
    editor.setSelection(new Set(['0,0']));
    expect(editor.beginCopyDrag()).toBeNull();
    expect(feedback).toEqual([['nothingToMove', 'B']]);
  });
});

describe('the move tool’s target', () => {
  it('arms on the layer under the pointer, and disarms on an empty pixel or another tool', () => {
    const { editor } = moving();
    expect(editor.armMoveTarget(1, 1, false)).toBe(true);
    expect([editor.moveArmed, editor.activeLayerId]).toEqual([true, 'B']);
    expect(editor.moveFrameBounds).toEqual({ x: 1, y: 1, w: 1, h: 1 });
    expect(editor.armMoveTarget(3, 0, false)).toBe(false);
    expect(editor.moveArmed).toBe(false);
    expect(editor.moveFrameBounds).toBeNull();
    editor.armMoveTarget(0, 0, false);
    editor.setCurrentTool('pen');
    expect(editor.moveArmed).toBe(false);
  });

  it('keeps the active layer when the scope is not "auto" and the press does not pick', () => {
    const { editor } = moving({}, { 'uloeditor:moveScope': 'active' });
    expect(editor.armMoveTarget(1, 1, false)).toBe(true);
    expect(editor.activeLayerId).toBe('A');
    expect(editor.moveFrameBounds).toEqual({ x: 0, y: 0, w: 2, h: 1 });
    editor.disarmMoveTarget();
    expect(editor.moveFrameBounds).toBeNull();
  });

  it('frames the selected pixels of the targets, or the floating pixels, only for the move tool', () => {
    const { editor, storage } = moving();
    editor.setSelection(new Set(['1,0', '1,1']));
    expect(editor.moveFrameBounds).toEqual({ x: 1, y: 0, w: 1, h: 1 });
    editor.setMoveScope('all');
    expect(storage.entries.get('uloeditor:moveScope')).toBe('all');
    expect(editor.moveFrameBounds).toEqual({ x: 1, y: 0, w: 1, h: 2 });
    editor.beginMove(0, 0, false);
    editor.nudgeFloating(1, 0);
    expect(editor.moveFrameBounds).toEqual({ x: 2, y: 0, w: 1, h: 2 });
    editor.setCurrentTool('pen');
    expect(editor.moveFrameBounds).toBeNull();
  });
});
