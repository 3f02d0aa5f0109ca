import type { Point } from '../core/document/point';
import { pixelKey, type SelectionMode } from '../core/document/selectionSet';
import type { Slice } from '../core/document/slice';
import { isSelectionTool } from '../editor/toolTables';
import { copyDragHeld, modifierSelectionMode } from './pointerModifiers';
import { sliceHandleAt, sliceHandleCursor } from './sliceDragGeometry';
import { eraserCursor, eyedropperCursor, selectionModeCursor } from './stageCursors';
import type { StagePointerView } from './pointerMachines/pointerMachine';
import type { PointerCursorState } from './stagePointer';
import { nearChosenSymmetryAxis } from './symmetryAxisHit';

const eyedropperTools: ReadonlySet<string> = new Set(['pen', 'eraser', 'fill', 'gradient']);
const warpTools: ReadonlySet<string> = new Set(['transform', 'puppet', 'mesh']);

function sliceUnder(slices: readonly Slice[], cell: Point): Slice | undefined {
  return slices.findLast((s) => cell.x >= s.x && cell.y >= s.y && cell.x < s.x + s.w && cell.y < s.y + s.h);
}

/** Whether the held keys are read at all: only tools that change with them track them. */
function tracksKeys(view: StagePointerView): boolean {
  return (
    view.floating !== null ||
    isSelectionTool(view.tool) ||
    view.tool === 'move' ||
    eyedropperTools.has(view.tool)
  );
}

/** What a press on the main canvas would do, as its pointer shape. */
export function canvasCursor(view: StagePointerView, state: PointerCursorState): string {
  const { tool } = view;
  const keys = tracksKeys(view) ? state.keys : { shift: false, alt: false, command: false };
  const cell = state.hoverCell;
  if (tool === 'slice') {
    if (state.sliceDrag?.kind === 'resize' && state.sliceDrag.handle) return sliceHandleCursor(state.sliceDrag.handle);
    if (state.sliceDrag?.kind === 'move') return 'move';
    const selected = view.slices.find((slice) => slice.id === view.selectedSliceId);
    const handle = selected && state.hoverCanvas ? sliceHandleAt(selected, state.hoverCanvas, view.pixelSize) : null;
    if (handle) return sliceHandleCursor(handle);
    return cell && sliceUnder(view.slices, cell) ? 'move' : 'crosshair';
  }
  const onAxis =
    state.hoverCanvas !== null &&
    nearChosenSymmetryAxis(view.symmetry, view.width, view.height, state.hoverCanvas, view.pixelSize);
  if (state.symmetryDrag || onAxis) return 'move';
  const floating = view.floating;
  if (floating) {
    const inside =
      cell !== null &&
      cell.x >= floating.x &&
      cell.y >= floating.y &&
      cell.x < floating.x + floating.width &&
      cell.y < floating.y + floating.height;
    return copyDragHeld(keys) && inside ? 'copy' : 'move';
  }
  if (tool === 'move') return copyDragHeld(keys) ? 'copy' : 'move';
  if (isSelectionTool(tool)) return selectionCursor(view, state, cell, keys);
  if (eyedropperTools.has(tool) && !state.drawing && (state.eyedropping || keys.alt)) return eyedropperCursor;
  if (tool === 'eyedropper') return eyedropperCursor;
  if (tool === 'eraser') return eraserCursor;
  if (tool === 'fill') return 'cell';
  if (warpTools.has(tool)) return 'default';
  return 'crosshair';
}

function selectionCursor(
  view: StagePointerView,
  state: PointerCursorState,
  cell: Point | null,
  keys: PointerCursorState['keys'],
): string {
  const combine = modifierSelectionMode(keys);
  if (state.selectionDragMode === null && view.selectionMode === 'new' && view.tool !== 'select-wand') {
    const selected = cell !== null && (view.selection?.has(pixelKey(cell.x, cell.y)) ?? false);
    if (selected && copyDragHeld(keys)) return 'copy';
    if (selected && combine === null) return 'move';
  }
  const mode: SelectionMode = state.selectionDragMode ?? combine ?? view.selectionMode;
  return selectionModeCursor(mode);
}
