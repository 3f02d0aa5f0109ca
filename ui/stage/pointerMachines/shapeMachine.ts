import { isShapeTool, shapeTools } from '../../editor/toolTables';
import { constrainedSegment } from '../constrainedSegment';
import type { PointerModifiers } from '../pointerModifiers';
import { clampCell } from '../pointerCell';
import type { PointerMachine, PointerMachineContext, StagePointerInput, StagePointerView } from './pointerMachine';

/**
 * Lines, rectangles and ellipses: the press anchors the draft, which follows the pointer across
 * the whole window (Shift constrains, Alt draws from the centre) and is drawn when the left button
 * comes up anywhere. Escape or a right press cancels it.
 */
export class ShapeMachine implements PointerMachine {
  constructor(private readonly context: PointerMachineContext) {}

  press({ cell, keys }: StagePointerInput): void {
    this.context.setDrafts({ shape: { anchor: cell, cursor: cell, constrain: keys.shift, fromCenter: keys.alt } });
  }

  /** The draft follows the window's moves; the canvas's own move adds nothing. */
  move(): boolean {
    return this.context.drafts().shape !== null;
  }

  windowMove(input: StagePointerInput): void {
    const shape = this.context.drafts().shape;
    if (!shape) return;
    const { view } = this.context.source();
    const cursor = clampCell(input.cell, view.width, view.height);
    this.context.setDrafts({ shape: { ...shape, cursor, constrain: input.keys.shift, fromCenter: input.keys.alt } });
  }

  windowUp(input: StagePointerInput): void {
    const shape = this.context.drafts().shape;
    if (!shape || input.button !== 0) return;
    const { view, callbacks } = this.context.source();
    const kind = shapeTools.get(view.tool)?.shape ?? 'line';
    const segment = constrainedSegment(kind, shape.anchor, shape.cursor, shape, view.isoSnap);
    this.context.setDrafts({ shape: null });
    callbacks.onDrawShape?.(segment.x0, segment.y0, segment.x1, segment.y1, segment.isoPattern);
  }

  endDraft(): boolean {
    if (!this.context.drafts().shape) return false;
    this.context.setDrafts({ shape: null });
    return true;
  }

  key(key: string, down: boolean, keys: PointerModifiers): boolean {
    const shape = this.context.drafts().shape;
    if (!shape) return false;
    if (key === 'Escape' && down) return this.endDraft();
    if (key !== 'Shift' && key !== 'Alt') return false;
    this.context.setDrafts({ shape: { ...shape, constrain: keys.shift, fromCenter: keys.alt } });
    return true;
  }

  sync(view: StagePointerView, toolChanged: boolean): void {
    if (toolChanged && !isShapeTool(view.tool)) this.endDraft();
  }
}
