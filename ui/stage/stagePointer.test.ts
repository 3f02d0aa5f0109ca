import { describe, expect, it, vi } from 'vitest';
import type { Point } from '../core/document/point';
import type { FloatingPixels } from '../editor/pixelBlocks';
import type { CanvasStageCallbacks } from './canvasStageProps';
import { noModifiers, type PointerModifiers } from './pointerModifiers';
import { pointerViewFixture } from './pointerViewFixture';
import type { StagePointerInput, StagePointerView } from './pointerMachines/pointerMachine';
import { StagePointer } from './stagePointer';
import type { StageDrafts } from './toolDrafts';

const P = 10;

/** A pointer over a view with recording callbacks; events are given in cells or canvas pixels. */
function rig(overrides: Partial<StagePointerView> = {}, callbacks: Partial<CanvasStageCallbacks> = {}) {
  const view = pointerViewFixture(overrides);
  const calls: [string, ...unknown[]][] = [];
  const recorder = new Proxy(callbacks as CanvasStageCallbacks, {
    get: (target, name: string) =>
      (target as Record<string, unknown>)[name] ??
      ((...args: unknown[]) => {
        calls.push([name, ...args]);
        return undefined;
      }),
  });
  let drafts: StageDrafts | null = null;
  const pointer = new StagePointer(
    () => ({ view, callbacks: recorder }),
    (next) => (drafts = next),
  );
  const at = (canvas: Point, keys: Partial<PointerModifiers> = {}, button = 0): StagePointerInput => ({
    cell: { x: Math.floor(canvas.x / P), y: Math.floor(canvas.y / P) },
    canvas,
    client: canvas,
    button,
    keys: { ...noModifiers, ...keys },
  });
  const cell = (x: number, y: number, keys: Partial<PointerModifiers> = {}, button = 0) =>
    at({ x: x * P + P / 2, y: y * P + P / 2 }, keys, button);
  const named = (name: string) => calls.filter((call) => call[0] === name);
  return { view, pointer, calls, named, at, cell, drafts: () => drafts };
}

describe('strokes', () => {
  it('a pen press, moves and release make one stroke; Shift asks to continue from the last one', () => {
    const { pointer, cell, calls } = rig();
    pointer.press(cell(1, 1, { shift: true }));
    pointer.move(cell(2, 1));
    pointer.release(cell(2, 1));
    expect(calls).toEqual([
      ['onStrokeStart', true],
      ['onPixelDraw', 1, 1, false, false],
      ['onPixelDraw', 2, 1, false, false],
      ['onStrokeEnd'],
    ]);
  });

  it.each([
    ['eraser', [['onStrokeStart', false], ['onPixelDraw', 3, 3, true, false]]],
    ['eyedropper', [['onEyedrop', 3, 3]]],
    ['menu', []],
  ] as const)('a right press with the pen set to %s', (setting, expected) => {
    const { pointer, cell, calls } = rig({ penRightClick: setting });
    pointer.press(cell(3, 3, {}, 2));
    expect(calls).toEqual(expected);
  });

  it('leaving the canvas ends a stroke, except in tile mode where the window carries it on', () => {
    const plain = rig();
    plain.pointer.press(plain.cell(15, 2));
    plain.pointer.leave();
    expect(plain.named('onStrokeEnd')).toHaveLength(1);

    const tiled = rig({ tile: 'x' });
    tiled.pointer.press(tiled.cell(15, 2));
    tiled.pointer.leave();
    tiled.pointer.windowMove(tiled.cell(17, 2), false);
    tiled.pointer.windowUp(tiled.cell(17, 2), false);
    expect(tiled.named('onPixelDraw').at(-1)).toEqual(['onPixelDraw', 17, 2, false, false]);
    expect(tiled.named('onStrokeEnd')).toHaveLength(1);
  });

  it('Alt with the pen picks colours for as long as the button is held', () => {
    const { pointer, cell, calls } = rig();
    pointer.press(cell(1, 1, { alt: true }));
    pointer.move(cell(2, 1, { alt: true }));
    pointer.release(cell(2, 1));
    pointer.move(cell(3, 1));
    expect(calls).toEqual([
      ['onEyedrop', 1, 1],
      ['onEyedrop', 2, 1],
    ]);
  });
});

describe('shape drafts', () => {
  it('a rectangle follows the pointer through the window and is drawn on release; Shift makes it square', () => {
    const { pointer, cell, named, drafts } = rig({ tool: 'rect' });
    pointer.press(cell(2, 2));
    pointer.windowMove(cell(6, 4, { shift: true }), true);
    expect(drafts()?.shape).toEqual({ anchor: { x: 2, y: 2 }, cursor: { x: 6, y: 4 }, constrain: true, fromCenter: false });
    pointer.release(cell(6, 4));
    pointer.windowUp(cell(6, 4), true);
    expect(named('onDrawShape')).toEqual([['onDrawShape', 2, 2, 6, 6, null]]);
    expect(drafts()?.shape).toBeNull();
  });

  it('a right press cancels the draft and keeps the next menu shut once', () => {
    const { pointer, cell, named } = rig({ tool: 'ellipse' });
    pointer.press(cell(2, 2));
    pointer.windowMove(cell(5, 5), true);
    pointer.windowDown(cell(5, 5, {}, 2), false);
    pointer.windowUp(cell(5, 5), true);
    expect(named('onDrawShape')).toEqual([]);
    expect(pointer.takeSuppressedMenu()).toBe(true);
    expect(pointer.takeSuppressedMenu()).toBe(false);
  });

  it('Escape cancels a gradient; a gradient of one cell draws nothing', () => {
    const { pointer, cell, named } = rig({ tool: 'gradient' });
    pointer.press(cell(2, 2));
    expect(pointer.key('Escape', true, noModifiers)).toBe(true);
    pointer.windowUp(cell(4, 2), true);
    pointer.press(cell(2, 2));
    pointer.windowUp(cell(2, 2), true);
    expect(named('onDrawGradient')).toEqual([]);
    pointer.press(cell(2, 2));
    pointer.windowMove(cell(6, 2), true);
    pointer.windowUp(cell(6, 2), true);
    expect(named('onDrawGradient')).toEqual([['onDrawGradient', 2, 2, 6, 2]]);
  });

  it('a polyline draws a segment per click and ends on a click at its last vertex', () => {
    const { pointer, cell, named, drafts } = rig({ tool: 'polyline' });
    pointer.press(cell(1, 1));
    pointer.press(cell(5, 1));
    pointer.press(cell(5, 4));
    pointer.press(cell(5, 4));
    expect(named('onDrawShape')).toEqual([
      ['onDrawShape', 1, 1, 5, 1, null],
      ['onDrawShape', 5, 1, 5, 4, null],
    ]);
    expect(drafts()?.polyline).toBeNull();
  });

  it('iso: base drag, release, 5 cells up and a click draw height 5, and that click starts nothing', () => {
    const { pointer, cell, named, drafts } = rig({ tool: 'isoShape' });
    pointer.press(cell(4, 12));
    pointer.windowMove(cell(8, 10), true);
    pointer.windowUp(cell(8, 10), true);
    expect(named('onIsoStageChange')).toEqual([
      ['onIsoStageChange', 'base'],
      ['onIsoStageChange', 'height'],
    ]);
    pointer.windowMove(cell(8, 5), true);
    pointer.windowDown(cell(8, 5), false);
    pointer.press(cell(8, 5));
    expect(named('onDrawIsoShape')).toEqual([
      ['onDrawIsoShape', { shape: 'cube', x: 4, y: 12, size: { w: 4, d: 2, h: 5 }, ratio: [2, 1] }],
    ]);
    expect(drafts()?.iso).toBeNull();
  });

  it('an iso draft of another tab is dropped and never drawn', () => {
    const { view, pointer, cell, named, drafts } = rig({ tool: 'isoShape' });
    pointer.syncView();
    pointer.press(cell(4, 12));
    view.isoDraftKey = 'tab-2:16x16';
    pointer.syncView();
    expect(drafts()?.iso).toBeNull();
    pointer.windowDown(cell(4, 8), false);
    expect(named('onDrawIsoShape')).toEqual([]);
  });

  it('an unsupported iso ratio says so and starts nothing', () => {
    const { pointer, cell, calls } = rig({ tool: 'isoShape', isoRatio: { ratioW: 5, ratioH: 2 } });
    pointer.press(cell(4, 4));
    expect(calls).toEqual([['onIsoRatioUnsupported']]);
  });
});

describe('selections', () => {
  it('a rectangle drag selects its cells, combined by the modifiers held at the press', () => {
    const { pointer, cell, named } = rig({ tool: 'select-rect', selection: new Set(['0,0']) });
    pointer.press(cell(1, 1, { shift: true }));
    pointer.move(cell(2, 2));
    pointer.release(cell(2, 2));
    const [[, selection]] = named('onSelectionChange');
    expect([...(selection as Set<string>)].sort()).toEqual(['0,0', '1,1', '1,2', '2,1', '2,2']);
  });

  it('a click inside the selection clears it; a drag from inside lifts it', () => {
    const selection = new Set(['3,3', '4,3']);
    const click = rig({ tool: 'select-rect', selection });
    click.pointer.press(click.cell(3, 3));
    click.pointer.release(click.cell(3, 3));
    expect(click.calls).toEqual([['onClearSelection']]);

    const lift = vi.fn((): Point => ({ x: 3, y: 3 }));
    const drag = rig({ tool: 'select-rect', selection }, { onBeginMove: lift });
    drag.pointer.press(drag.cell(3, 3));
    drag.pointer.move(drag.cell(5, 4));
    expect(lift).toHaveBeenCalledWith(3, 3, false, false);
    expect(drag.named('onFloatingMove')).toEqual([['onFloatingMove', 5, 4]]);
  });

  it.each([
    ['first vertex', 'click'],
    ['Enter', 'key'],
    ['right press', 'right'],
  ] as const)('a polygon lasso closed by its %s selects the same cells', (_, how) => {
    const { pointer, cell, named } = rig({ tool: 'select-lasso', lassoSelectMode: 'polygon' });
    for (const [x, y] of [
      [2, 2],
      [10, 2],
      [10, 8],
      [2, 8],
    ]) {
      pointer.press(cell(x, y));
    }
    if (how === 'click') pointer.press(cell(2, 2));
    else if (how === 'key') pointer.key('Enter', true, noModifiers);
    else pointer.windowDown(cell(6, 6, {}, 2), false);
    const [[, selection]] = named('onSelectionChange');
    // Cells whose centres lie inside the polygon through the vertices' centres.
    expect((selection as Set<string>).size).toBe(8 * 6);
    expect((selection as Set<string>).has('2,2')).toBe(true);
    expect((selection as Set<string>).has('10,3')).toBe(false);
    expect((selection as Set<string>).has('3,8')).toBe(false);
  });

  it('Backspace drops the last lasso vertex and cancels the lasso at its only one', () => {
    const { pointer, cell, drafts } = rig({ tool: 'lasso-fill', lassoFillMode: 'polygon' });
    pointer.press(cell(2, 2));
    pointer.press(cell(6, 2));
    pointer.key('Backspace', true, noModifiers);
    expect(drafts()?.lasso?.points).toEqual([{ x: 2, y: 2 }]);
    pointer.key('Backspace', true, noModifiers);
    expect(drafts()?.lasso).toBeNull();
  });

  it('the wand previews with the drag distance less 4, commits on release, and a click selects similar', () => {
    const { pointer, at, named } = rig({ tool: 'select-wand' });
    pointer.press(at({ x: 45, y: 45 }));
    pointer.move(at({ x: 48, y: 45 }));
    expect(named('onWandPreview')).toEqual([]);
    pointer.move(at({ x: 65, y: 45 }));
    pointer.release(at({ x: 65, y: 45 }));
    expect(named('onWandPreview')).toEqual([['onWandPreview', 4, 4, 'new', 16]]);
    expect(named('onWandPreviewCommit')).toHaveLength(1);
    pointer.press(at({ x: 45, y: 45 }, { alt: true }));
    pointer.release(at({ x: 46, y: 45 }));
    expect(named('onSelectSimilar')).toEqual([['onSelectSimilar', 4, 4, 'subtract']]);
  });
});

describe('moves', () => {
  it('the move tool lifts only once the pointer is 4 pixels away and on another cell', () => {
    const lift = vi.fn((): Point => ({ x: 0, y: 0 }));
    const { pointer, at, named } = rig({ tool: 'move' }, { onBeginMove: lift, onArmMoveTarget: () => true });
    pointer.press(at({ x: 31, y: 25 }));
    pointer.move(at({ x: 28, y: 25 }));
    expect(lift).not.toHaveBeenCalled();
    pointer.move(at({ x: 27, y: 25 }));
    expect(lift).toHaveBeenCalledWith(3, 2, false);
    expect(named('onFloatingMove')).toEqual([['onFloatingMove', -1, 0]]);
  });

  it('a move press that arms nothing does nothing', () => {
    const lift = vi.fn(() => null);
    const { pointer, at } = rig({ tool: 'move' }, { onBeginMove: lift, onArmMoveTarget: () => false });
    pointer.press(at({ x: 31, y: 25 }));
    pointer.move(at({ x: 60, y: 25 }));
    expect(lift).not.toHaveBeenCalled();
  });

  it('with floating pixels a press inside grabs them, outside commits them', () => {
    const floating: FloatingPixels = { x: 2, y: 2, width: 3, height: 3, pixels: [] };
    const { pointer, cell, calls } = rig({ tool: 'pen', floating });
    pointer.press(cell(3, 3));
    pointer.move(cell(6, 3));
    pointer.release(cell(6, 3));
    pointer.press(cell(12, 12));
    expect(calls).toEqual([['onFloatingMove', 5, 2], ['onCommitFloating']]);
  });

  it('a press outside the stage commits floating pixels unless a shield or a dialog is in the way', () => {
    const floating: FloatingPixels = { x: 2, y: 2, width: 3, height: 3, pixels: [] };
    const shielded = rig({ floating });
    shielded.pointer.windowDown(shielded.cell(30, 30), true);
    expect(shielded.calls).toEqual([]);
    const modal = rig({ floating, modalOpen: true });
    modal.pointer.windowDown(modal.cell(30, 30), false);
    expect(modal.calls).toEqual([]);
    const open = rig({ floating });
    open.pointer.windowDown(open.cell(30, 30), false);
    expect(open.calls).toEqual([['onCommitFloating']]);
    const armed = rig({ tool: 'move', moveArmed: true });
    armed.pointer.windowDown(armed.cell(30, 30), false);
    expect(armed.calls).toEqual([['onDisarmMoveTarget']]);
  });
});

describe('slices', () => {
  it('a drag of less than 4 pixels creates nothing; a longer one creates the spanned cells', () => {
    const { pointer, at, named } = rig({ tool: 'slice' });
    pointer.press(at({ x: 41, y: 41 }));
    pointer.move(at({ x: 43, y: 43 }));
    pointer.release(at({ x: 43, y: 43 }));
    expect(named('onCreateSlice')).toEqual([]);
    pointer.press(at({ x: 41, y: 41 }));
    pointer.move(at({ x: 75, y: 55 }));
    pointer.release(at({ x: 75, y: 55 }));
    expect(named('onCreateSlice')).toEqual([['onCreateSlice', { x: 4, y: 4, w: 4, h: 2 }]]);
  });

  it('Escape puts a moved slice back; a handle within 7 pixels resizes', () => {
    const slices = [{ id: 'slice-a', name: 's', x: 2, y: 2, w: 4, h: 4, export: true }];
    const { pointer, cell, at, named } = rig({ tool: 'slice', slices, selectedSliceId: 'slice-a' });
    pointer.press(cell(3, 3));
    pointer.move(cell(5, 6));
    expect(pointer.key('Escape', true, noModifiers)).toBe(true);
    expect(named('onUpdateSlice')).toEqual([
      ['onUpdateSlice', 'slice-a', { x: 4, y: 5 }],
      ['onUpdateSlice', 'slice-a', { x: 2, y: 2, w: 4, h: 4 }],
    ]);
    pointer.press(at({ x: 66, y: 54 }));
    pointer.move(at({ x: 95, y: 54 }));
    expect(named('onUpdateSlice').at(-1)).toEqual(['onUpdateSlice', 'slice-a', { x: 2, y: 2, w: 8, h: 4 }]);
  });
});

describe('symmetry and tool changes', () => {
  it('a press near a chosen axis drags the centre instead of painting; Shift puts it in the middle', () => {
    const symmetry = { ax2: 16, by2: 16, mirrors: ['x' as const] };
    const { pointer, at, calls } = rig({ symmetry });
    pointer.press(at({ x: 84, y: 40 }));
    pointer.move(at({ x: 95, y: 40 }));
    pointer.release(at({ x: 95, y: 40 }));
    pointer.press(at({ x: 80, y: 40 }, { shift: true }));
    expect(calls).toEqual([
      ['onSymmetryCenterMove', 17, 8],
      ['onSymmetryCenterMove', 19, 8],
      ['onSymmetryCenterMove', 16, 16],
    ]);
  });

  it("choosing another tool drops the other tools' drafts and closes the text box", () => {
    const { view, pointer, cell, named, drafts } = rig({ tool: 'text' });
    pointer.syncView();
    pointer.press(cell(2, 2));
    pointer.press(cell(5, 5));
    expect(named('onTextStamp')).toEqual([['onTextStamp', 2, 2]]);
    expect(drafts()?.textAnchor).toEqual({ x: 5, y: 5 });
    view.tool = 'pen';
    pointer.syncView();
    expect(drafts()?.textAnchor).toBeNull();
  });
});
