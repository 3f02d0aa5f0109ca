import { constrainedSegment } from '../constrainedSegment';
import { clampCell } from '../pointerCell';
import type { PointerModifiers } from '../pointerModifiers';
import type { PointerMachine, PointerMachineContext, StagePointerInput, StagePointerView } from './pointerMachine';

/**
 * The gradient: the press anchors a line that follows the pointer across the window (Shift
 * constrains its angle) and the gradient is drawn along it when the left button comes up; a line
 * of one cell draws nothing. Escape or a right press cancels it.
 */
export class GradientMachine implements PointerMachine {
  constructor(private readonly context: PointerMachineContext) {}

  press({ cell, keys }: StagePointerInput): void {
    this.context.setDrafts({ gradient: { anchor: cell, cursor: cell, constrain: keys.shift } });
  }

  windowMove(input: StagePointerInput): void {
    const gradient = this.context.drafts().gradient;
    if (!gradient) return;
    const { view } = this.context.source();
    const cursor = clampCell(input.cell, view.width, view.height);
    this.context.setDrafts({ gradient: { ...gradient, cursor, constrain: input.keys.shift } });
  }

  windowUp(input: StagePointerInput): void {
    const gradient = this.context.drafts().gradient;
    if (!gradient || input.button !== 0) return;
    const options = { constrain: gradient.constrain, fromCenter: false };
    const segment = constrainedSegment('line', gradient.anchor, gradient.cursor, options, null);
    this.context.setDrafts({ gradient: null });
    if (segment.x0 !== segment.x1 || segment.y0 !== segment.y1) {
      this.context.source().callbacks.onDrawGradient?.(segment.x0, segment.y0, segment.x1, segment.y1);
    }
  }

  endDraft(): boolean {
    if (!this.context.drafts().gradient) return false;
    this.context.setDrafts({ gradient: null });
    return true;
  }

  key(key: string, down: boolean, keys: PointerModifiers): boolean {
    const gradient = this.context.drafts().gradient;
    if (!gradient) return false;
    if (key === 'Escape' && down) return this.endDraft();
    if (key !== 'Shift') return false;
    this.context.setDrafts({ gradient: { ...gradient, constrain: keys.shift } });
    return true;
  }

  sync(view: StagePointerView, toolChanged: boolean): void {
    if (toolChanged && view.tool !== 'gradient') this.endDraft();
  }
}
