import type { Point } from '../../core/document/point';
import { combineSelection, pixelKey, type SelectionSet } from '../../core/document/selectionSet';
import { cellsInsidePolygon } from '../cellsInsidePolygon';
import { clampCell, sameCell } from '../pointerCell';
import { copyDragHeld, modifierSelectionMode, type PointerModifiers } from '../pointerModifiers';
import { selectionDragRect } from '../selectionDragRect';
import type { SelectionDragDraft } from '../toolDrafts';
import type { FloatingDragMachine } from './floatingDragMachine';
import type { PointerMachine, PointerMachineContext, StagePointerInput, StagePointerView } from './pointerMachine';

/**
 * Selections dragged out: the rectangle (Shift squares it, Alt grows it from the centre) and the
 * freehand selection lasso (Alt held draws a straight piece, unless Alt was held at the press). The
 * keys held at the press combine the new selection with the current one. A press inside the
 * selection instead waits: a move to another cell lifts the selected pixels (Cmd+Alt a copy) and
 * hands them to the floating drag, a release where it began clears the selection.
 */
export class SelectionDragMachine implements PointerMachine {
  private pendingLift: { cell: Point; copy: boolean } | null = null;
  private lassoAltAtStart = false;

  constructor(
    private readonly context: PointerMachineContext,
    private readonly floatingDrag: FloatingDragMachine,
  ) {}

  press(input: StagePointerInput): void {
    const { view } = this.context.source();
    const { cell, keys } = input;
    const combine = modifierSelectionMode(keys);
    const selected = view.selection?.has(pixelKey(cell.x, cell.y)) ?? false;
    if (selected && view.selectionMode === 'new' && (copyDragHeld(keys) || combine === null)) {
      this.pendingLift = { cell, copy: copyDragHeld(keys) };
      return;
    }
    const mode = combine ?? view.selectionMode;
    const clamped = clampCell(cell, view.width, view.height);
    if (view.tool === 'select-rect') {
      this.context.setDrafts({
        selectionDrag: { kind: 'rect', mode, start: clamped, current: clamped, constrain: false, fromCenter: false },
      });
    } else {
      this.lassoAltAtStart = keys.alt;
      this.context.setDrafts({ selectionDrag: { kind: 'lasso', mode, points: [input.canvas], straight: false, tip: null } });
    }
  }

  move(input: StagePointerInput): boolean {
    if (this.pendingLift) {
      this.liftOnLeavingCell(input.cell);
      return true;
    }
    if (!this.context.drafts().selectionDrag) return false;
    this.follow(input);
    return true;
  }

  private liftOnLeavingCell(cell: Point): void {
    const start = this.pendingLift!;
    if (sameCell(cell, start.cell)) return;
    this.pendingLift = null;
    const { view, callbacks } = this.context.source();
    if (!view.selection?.has(pixelKey(start.cell.x, start.cell.y))) return;
    const position = start.copy ? callbacks.onBeginCopyDrag?.() : callbacks.onBeginMove?.(start.cell.x, start.cell.y, false, false);
    this.floatingDrag.grab(position, start.cell, cell);
  }

  private follow(input: StagePointerInput): void {
    const drag = this.context.drafts().selectionDrag!;
    const { view } = this.context.source();
    if (drag.kind === 'rect') {
      const current = clampCell(input.cell, view.width, view.height);
      if (!sameCell(current, drag.current)) this.context.setDrafts({ selectionDrag: { ...drag, current } });
    } else if (drag.straight) {
      this.context.setDrafts({ selectionDrag: { ...drag, tip: input.canvas } });
    } else {
      this.context.setDrafts({ selectionDrag: { ...drag, points: [...drag.points, input.canvas] } });
    }
  }

  release(): void {
    if (this.pendingLift) {
      this.pendingLift = null;
      this.context.source().callbacks.onClearSelection?.();
    }
    this.finish();
  }

  leave(): void {
    this.pendingLift = null;
  }

  windowMove(input: StagePointerInput, overCanvas: boolean): void {
    if (!overCanvas && this.context.drafts().selectionDrag) this.follow(input);
  }

  windowUp(_input: StagePointerInput, overCanvas: boolean): void {
    if (!overCanvas) this.finish();
  }

  private finish(): void {
    const drag = this.context.drafts().selectionDrag;
    if (!drag) return;
    const { view, callbacks } = this.context.source();
    this.context.setDrafts({ selectionDrag: null });
    callbacks.onSelectionChange?.(combineSelection(view.selection, selectionDragCells(drag, view), drag.mode));
  }

  key(key: string, down: boolean, keys: PointerModifiers): boolean {
    const drag = this.context.drafts().selectionDrag;
    if (!drag) return false;
    if (drag.kind === 'rect') {
      if (key !== 'Shift' && key !== 'Alt') return false;
      this.context.setDrafts({ selectionDrag: { ...drag, constrain: keys.shift, fromCenter: keys.alt } });
      return true;
    }
    if (key !== 'Alt' || this.lassoAltAtStart) return false;
    if (down && !drag.straight) {
      this.context.setDrafts({ selectionDrag: { ...drag, straight: true, tip: null } });
      return true;
    }
    if (!down && drag.straight) {
      const points = drag.tip ? [...drag.points, drag.tip] : drag.points;
      this.context.setDrafts({ selectionDrag: { ...drag, points, straight: false, tip: null } });
      return true;
    }
    return false;
  }
}

/** The cells a finished selection drag selects. */
function selectionDragCells(drag: SelectionDragDraft, view: StagePointerView): SelectionSet {
  if (drag.kind === 'lasso') {
    const points = drag.tip ? [...drag.points, drag.tip] : drag.points;
    return cellsInsidePolygon(points, view.pixelSize, view.width, view.height);
  }
  const cells: SelectionSet = new Set();
  const rect = selectionDragRect(drag, view.width, view.height);
  if (!rect) return cells;
  for (let y = rect.y; y < rect.y + rect.h; y++) {
    for (let x = rect.x; x < rect.x + rect.w; x++) cells.add(pixelKey(x, y));
  }
  return cells;
}
