import type { Point } from '../../core/document/point';
import type { Rect } from '../../core/document/rect';
import type { Slice } from '../../core/document/slice';
import { cellRectBetween, resizeCellRect, sliceHandleAt } from '../sliceDragGeometry';
import type { SliceHandle } from '../sliceHandles';
import { dragThreshold, type PointerMachine, type PointerMachineContext, type StagePointerInput } from './pointerMachine';

/** What a slice drag does: draw a new slice, move one, or resize the selected one by a handle. */
export type SliceDragKind = 'create' | 'move' | 'resize';

interface SliceDrag {
  kind: SliceDragKind;
  id: string | null;
  handle: SliceHandle | null;
  startRect: Rect;
  startCell: Point;
  startCanvas: Point;
  /** The pointer has travelled the drag threshold: only then does a new slice take shape. */
  moved: boolean;
}

/**
 * The slice tool: a press on a handle of the selected slice resizes it, a press on a slice selects
 * and moves it, and a press elsewhere draws a new slice, created at the release when the drag went
 * past the threshold. Escape puts a moved or resized slice back.
 */
export class SliceMachine implements PointerMachine {
  readonly keepsHoverWhileDragging = true;
  private drag: SliceDrag | null = null;

  constructor(private readonly context: PointerMachineContext) {}

  /** The drag under way, for the cursor. */
  get dragShown(): { kind: SliceDragKind; handle: SliceHandle | null } | null {
    return this.drag && { kind: this.drag.kind, handle: this.drag.handle };
  }

  press({ cell, canvas }: StagePointerInput): void {
    const { view, callbacks } = this.context.source();
    const start = { startCell: cell, startCanvas: canvas, moved: false };
    const selected = view.slices.find((slice) => slice.id === view.selectedSliceId);
    const handle = selected ? sliceHandleAt(selected, canvas, view.pixelSize) : null;
    if (selected && handle) {
      this.drag = { kind: 'resize', id: selected.id, handle, startRect: rectOf(selected), ...start };
      return;
    }
    const under = view.slices.findLast(
      (slice) => cell.x >= slice.x && cell.y >= slice.y && cell.x < slice.x + slice.w && cell.y < slice.y + slice.h,
    );
    if (under) {
      if (under.id !== view.selectedSliceId) callbacks.onSelectSlice?.(under.id);
      this.drag = { kind: 'move', id: under.id, handle: null, startRect: rectOf(under), ...start };
      return;
    }
    callbacks.onSelectSlice?.(null);
    this.drag = { kind: 'create', id: null, handle: null, startRect: { x: cell.x, y: cell.y, w: 1, h: 1 }, ...start };
  }

  move({ cell, canvas }: StagePointerInput): boolean {
    const drag = this.drag;
    if (!drag) return false;
    if (Math.abs(canvas.x - drag.startCanvas.x) >= dragThreshold || Math.abs(canvas.y - drag.startCanvas.y) >= dragThreshold) {
      drag.moved = true;
    }
    const { callbacks } = this.context.source();
    if (drag.kind === 'create') {
      if (drag.moved) this.context.setDrafts({ slice: cellRectBetween(drag.startCell, cell) });
    } else if (drag.kind === 'resize') {
      callbacks.onUpdateSlice?.(drag.id!, resizeCellRect(drag.startRect, drag.handle!, cell));
    } else {
      const dx = cell.x - drag.startCell.x;
      const dy = cell.y - drag.startCell.y;
      callbacks.onUpdateSlice?.(drag.id!, { x: drag.startRect.x + dx, y: drag.startRect.y + dy });
    }
    return true;
  }

  release(): void {
    const drag = this.drag;
    if (!drag) return;
    this.drag = null;
    const draft = this.context.drafts().slice;
    if (drag.kind === 'create' && drag.moved && draft) this.context.source().callbacks.onCreateSlice?.(draft);
    if (draft) this.context.setDrafts({ slice: null });
  }

  leave(): void {
    if (!this.drag) return;
    this.drag = null;
    if (this.context.drafts().slice) this.context.setDrafts({ slice: null });
  }

  key(key: string, down: boolean): boolean {
    const drag = this.drag;
    if (!drag || key !== 'Escape' || !down) return false;
    this.drag = null;
    if (drag.kind !== 'create') this.context.source().callbacks.onUpdateSlice?.(drag.id!, drag.startRect);
    this.context.setDrafts({ slice: null });
    return true;
  }
}

function rectOf(slice: Slice): Rect {
  return { x: slice.x, y: slice.y, w: slice.w, h: slice.h };
}
