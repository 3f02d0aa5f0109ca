import type { Point } from '../../core/document/point';
import { constrainedSegment } from '../constrainedSegment';
import { clampCell, sameCell } from '../pointerCell';
import type { PointerModifiers } from '../pointerModifiers';
import type { PointerMachine, PointerMachineContext, StagePointerInput, StagePointerView } from './pointerMachine';

/**
 * The polyline, drawn by clicks: each click draws the segment from the last vertex (Shift
 * constrains its angle) and a click on the last vertex ends the line. Between clicks the pending
 * segment follows the pointer; Escape, Enter or a right press ends the line there.
 */
export class PolylineMachine implements PointerMachine {
  constructor(private readonly context: PointerMachineContext) {}

  press(input: StagePointerInput): void {
    const { view, callbacks } = this.context.source();
    const { keys } = input;
    const cell = clampCell(input.cell, view.width, view.height);
    const draft = this.context.drafts().polyline;
    if (!draft) {
      this.context.setDrafts({ polyline: { anchor: cell, cursor: cell, constrain: keys.shift } });
      return;
    }
    const segment = constrainedSegment('line', draft.anchor, cell, { constrain: keys.shift, fromCenter: false }, view.isoSnap);
    const end: Point = { x: segment.x1, y: segment.y1 };
    if (sameCell(end, draft.anchor)) {
      this.context.setDrafts({ polyline: null });
      return;
    }
    callbacks.onDrawShape?.(segment.x0, segment.y0, segment.x1, segment.y1, segment.isoPattern);
    this.context.setDrafts({ polyline: { anchor: end, cursor: cell, constrain: keys.shift } });
  }

  windowMove(input: StagePointerInput): void {
    const polyline = this.context.drafts().polyline;
    if (!polyline) return;
    const { view } = this.context.source();
    const cursor = clampCell(input.cell, view.width, view.height);
    this.context.setDrafts({ polyline: { ...polyline, cursor, constrain: input.keys.shift } });
  }

  endDraft(): boolean {
    if (!this.context.drafts().polyline) return false;
    this.context.setDrafts({ polyline: null });
    return true;
  }

  key(key: string, down: boolean, keys: PointerModifiers): boolean {
    const polyline = this.context.drafts().polyline;
    if (!polyline) return false;
    if ((key === 'Escape' || key === 'Enter') && down) return this.endDraft();
    if (key !== 'Shift') return false;
    this.context.setDrafts({ polyline: { ...polyline, constrain: keys.shift } });
    return true;
  }

  sync(view: StagePointerView, toolChanged: boolean): void {
    if (toolChanged && view.tool !== 'polyline') this.endDraft();
  }
}
