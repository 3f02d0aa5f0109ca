import { describe, expect, it } from 'vitest';
import { canvasCursor } from './canvasCursor';
import { noModifiers } from './pointerModifiers';
import { pointerViewFixture } from './pointerViewFixture';
import { eraserCursor, eyedropperCursor, selectionModeCursor } from './stageCursors';
import type { StagePointerView } from './pointerMachines/pointerMachine';
import type { PointerCursorState } from './stagePointer';

const view = pointerViewFixture;

const over = (x: number, y: number, state: Partial<PointerCursorState> = {}): PointerCursorState => ({
  keys: noModifiers,
  hoverCell: { x, y },
  hoverCanvas: { x: x * 10 + 5, y: y * 10 + 5 },
  drawing: false,
  eyedropping: false,
  symmetryDrag: false,
  sliceDrag: null,
  selectionDragMode: null,
  ...state,
});

const cmdAlt = { shift: false, alt: true, command: true };
const slice = { id: 'slice-a', name: 's', x: 2, y: 2, w: 4, h: 4, export: true };

describe('the canvas cursor', () => {
  it.each([
    ['pen', {}, over(1, 1), 'crosshair'],
    ['pen', {}, over(1, 1, { keys: { ...noModifiers, alt: true } }), eyedropperCursor],
    ['pen', {}, over(1, 1, { keys: { ...noModifiers, alt: true }, drawing: true }), 'crosshair'],
    ['eraser', {}, over(1, 1), eraserCursor],
    ['fill', {}, over(1, 1), 'cell'],
    ['transform', {}, over(1, 1), 'default'],
    ['eyedropper', {}, over(1, 1), eyedropperCursor],
    ['move', {}, over(1, 1), 'move'],
    ['move', {}, over(1, 1, { keys: cmdAlt }), 'copy'],
    ['select-rect', {}, over(1, 1), 'crosshair'],
    ['select-rect', {}, over(1, 1, { keys: { ...noModifiers, shift: true } }), selectionModeCursor('add')],
    ['select-rect', { selection: new Set(['1,1']) }, over(1, 1), 'move'],
    ['select-rect', { selection: new Set(['1,1']) }, over(1, 1, { keys: cmdAlt }), 'copy'],
    ['select-wand', { selection: new Set(['1,1']) }, over(1, 1), 'crosshair'],
    ['select-lasso', {}, over(1, 1, { selectionDragMode: 'subtract' }), selectionModeCursor('subtract')],
    ['slice', { slices: [slice], selectedSliceId: 'slice-a' }, over(3, 3), 'move'],
    ['slice', { slices: [slice], selectedSliceId: 'slice-a' }, over(9, 9), 'crosshair'],
    ['slice', { slices: [slice], selectedSliceId: 'slice-a' }, { ...over(6, 6), hoverCanvas: { x: 58, y: 61 } }, 'nwse-resize'],
    ['pen', { symmetry: { ax2: 16, by2: 16, mirrors: ['x' as const] } }, { ...over(8, 3), hoverCanvas: { x: 83, y: 35 } }, 'move'],
  ] as const)('%s %j %j → %s', (tool, overrides, state, expected) => {
    expect(canvasCursor(view({ tool, ...(overrides as Partial<StagePointerView>) }), state)).toBe(expected);
  });

  it('floating pixels: copy over them with Cmd and Alt, else move; keys are read only where they matter', () => {
    const floating = { x: 0, y: 0, width: 2, height: 2, pixels: [] };
    expect(canvasCursor(view({ tool: 'line', floating }), over(1, 1, { keys: cmdAlt }))).toBe('copy');
    expect(canvasCursor(view({ tool: 'line', floating }), over(5, 5, { keys: cmdAlt }))).toBe('move');
    expect(canvasCursor(view({ tool: 'line' }), over(1, 1, { keys: { ...noModifiers, alt: true } }))).toBe('crosshair');
  });
});

describe('the image cursors', () => {
  it('are inline pictures with their hotspot and a keyword to fall back on', () => {
    expect(eyedropperCursor).toMatch(/^url\("data:image\/svg\+xml,.+"\) 2 22, crosshair$/);
    expect(eraserCursor).toMatch(/\) 12 12, crosshair$/);
    expect(selectionModeCursor('intersect')).toMatch(/\) 9 9, crosshair$/);
    expect(selectionModeCursor('new')).toBe('crosshair');
  });
});
