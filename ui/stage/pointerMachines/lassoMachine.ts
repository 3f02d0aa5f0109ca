import type { Point } from '../../core/document/point';
import { combineSelection } from '../../core/document/selectionSet';
import { cellCentresPolygon, cellsInsidePolygon } from '../cellsInsidePolygon';
import { constrainedSegment } from '../constrainedSegment';
import { clampCell, sameCell } from '../pointerCell';
import type { PointerModifiers } from '../pointerModifiers';
import type { LassoDraft } from '../toolDrafts';
import type { PointerMachine, PointerMachineContext, StagePointerInput, StagePointerView } from './pointerMachine';

/**
 * The lasso of cells: the lasso fill, freehand or by clicks, and the selection lasso by clicks. A
 * freehand lasso is dragged (Alt held draws a straight piece) and closes at the release; a lasso by
 * clicks adds a vertex per click (Shift constrains the piece) and closes on a click at its first or
 * last vertex, on Enter or on a right press, and Backspace takes its last vertex back. A closed
 * lasso fills its polygon, or selects the cells whose centres lie inside it.
 */
export class LassoMachine implements PointerMachine {
  readonly keepsHoverWhileDragging = true;

  constructor(private readonly context: PointerMachineContext) {}

  press(input: StagePointerInput): void {
    const { view } = this.context.source();
    const { keys } = input;
    const cell = clampCell(input.cell, view.width, view.height);
    const byClicks = view.tool === 'lasso-fill' ? view.lassoFillMode === 'polygon' : view.lassoSelectMode === 'polygon';
    if (byClicks) {
      this.click(cell, keys);
      return;
    }
    this.context.setDrafts({ lasso: { points: [cell], cursor: cell, clickMode: false, constrain: keys.shift, straight: false } });
  }

  private click(cell: Point, keys: PointerModifiers): void {
    const lasso = this.context.drafts().lasso;
    if (!lasso) {
      this.context.setDrafts({ lasso: { points: [cell], cursor: cell, clickMode: true, constrain: keys.shift, straight: false } });
      return;
    }
    const first = lasso.points[0];
    const last = lasso.points[lasso.points.length - 1];
    if (sameCell(cell, first) || sameCell(cell, last)) {
      this.close(lasso.points);
      return;
    }
    const end = constrainedSegment('line', last, cell, { constrain: keys.shift, fromCenter: false }, null);
    this.context.setDrafts({ lasso: { ...lasso, points: [...lasso.points, { x: end.x1, y: end.y1 }], cursor: cell } });
  }

  /** A freehand lasso takes the canvas's moves. */
  move(input: StagePointerInput): boolean {
    const lasso = this.context.drafts().lasso;
    if (!lasso || lasso.clickMode) return false;
    const { view } = this.context.source();
    const cell = clampCell(input.cell, view.width, view.height);
    if (lasso.straight) {
      if (sameCell(cell, lasso.cursor) && input.keys.shift === lasso.constrain) return true;
      this.context.setDrafts({ lasso: { ...lasso, cursor: cell, constrain: input.keys.shift } });
      return true;
    }
    if (!sameCell(cell, lasso.points[lasso.points.length - 1])) {
      this.context.setDrafts({ lasso: { ...lasso, points: [...lasso.points, cell], cursor: cell } });
    }
    return true;
  }

  release(): void {
    const lasso = this.context.drafts().lasso;
    if (lasso && !lasso.clickMode) this.close([...lasso.points, constrainedEnd(lasso)]);
  }

  /** Between clicks the pending piece follows the pointer across the window. */
  windowMove(input: StagePointerInput): void {
    const lasso = this.context.drafts().lasso;
    if (!lasso?.clickMode) return;
    const { view } = this.context.source();
    const cursor = clampCell(input.cell, view.width, view.height);
    this.context.setDrafts({ lasso: { ...lasso, cursor, constrain: input.keys.shift } });
  }

  endDraft(): boolean {
    const lasso = this.context.drafts().lasso;
    if (!lasso?.clickMode) return false;
    this.close(lasso.points);
    return true;
  }

  key(key: string, down: boolean, keys: PointerModifiers): boolean {
    const lasso = this.context.drafts().lasso;
    if (!lasso) return false;
    return lasso.clickMode ? this.clickKey(lasso, key, down, keys) : this.freehandKey(lasso, key, down, keys);
  }

  private clickKey(lasso: LassoDraft, key: string, down: boolean, keys: PointerModifiers): boolean {
    if (!down && key !== 'Shift') return false;
    if (key === 'Enter') this.close(lasso.points);
    else if (key === 'Escape') this.context.setDrafts({ lasso: null });
    else if (key === 'Backspace') {
      const points = lasso.points.slice(0, -1);
      this.context.setDrafts({ lasso: points.length > 0 ? { ...lasso, points } : null });
    } else if (key === 'Shift') this.context.setDrafts({ lasso: { ...lasso, constrain: keys.shift } });
    else return false;
    return true;
  }

  /** Alt held draws a straight piece from the last point; letting it go adds the piece. */
  private freehandKey(lasso: LassoDraft, key: string, down: boolean, keys: PointerModifiers): boolean {
    if (key !== 'Alt') return false;
    if (down && !lasso.straight) {
      const last = lasso.points[lasso.points.length - 1];
      this.context.setDrafts({ lasso: { ...lasso, straight: true, cursor: last, constrain: keys.shift } });
      return true;
    }
    if (!down && lasso.straight) {
      this.context.setDrafts({ lasso: { ...lasso, points: [...lasso.points, constrainedEnd(lasso)], straight: false } });
      return true;
    }
    return false;
  }

  sync(view: StagePointerView, toolChanged: boolean): void {
    if (toolChanged && view.tool !== 'lasso-fill' && view.tool !== 'select-lasso' && this.context.drafts().lasso) {
      this.context.setDrafts({ lasso: null });
    }
  }

  private close(points: readonly Point[]): void {
    const { view, callbacks } = this.context.source();
    this.context.setDrafts({ lasso: null });
    if (view.tool === 'lasso-fill') {
      callbacks.onDrawPolygon?.(points, true);
      return;
    }
    const polygon = cellCentresPolygon(points, view.pixelSize);
    const cells = cellsInsidePolygon(polygon, view.pixelSize, view.width, view.height);
    callbacks.onSelectionChange?.(combineSelection(view.selection, cells, view.selectionMode));
  }
}

/** Where the lasso's pending piece ends, its angle constrained while Shift is held. */
function constrainedEnd(lasso: LassoDraft): Point {
  const last = lasso.points[lasso.points.length - 1];
  const end = constrainedSegment('line', last, lasso.cursor, { constrain: lasso.constrain, fromCenter: false }, null);
  return { x: end.x1, y: end.y1 };
}
