import type { Point } from '../../core/document/point';
import { sameCell } from '../pointerCell';
import { copyDragHeld } from '../pointerModifiers';
import type { FloatingDragMachine } from './floatingDragMachine';
import { dragThreshold, type PointerMachine, type PointerMachineContext, type StagePointerInput } from './pointerMachine';

/**
 * The move tool. Without a selection a press arms the target under it (Cmd picks the layer) and may
 * find nothing to move; the pixels are lifted only once the pointer has travelled the drag
 * threshold onto another cell, then the floating drag carries them. Cmd+Alt lifts a copy at once.
 */
export class MoveToolMachine implements PointerMachine {
  private pressed: { cell: Point; canvas: Point } | null = null;

  constructor(
    private readonly context: PointerMachineContext,
    private readonly floatingDrag: FloatingDragMachine,
  ) {}

  press(input: StagePointerInput): void {
    const { view, callbacks } = this.context.source();
    const { cell, keys } = input;
    if (copyDragHeld(keys)) {
      this.floatingDrag.hold(callbacks.onBeginCopyDrag?.(), cell);
      return;
    }
    if (!view.selection) {
      const armed = callbacks.onArmMoveTarget?.(cell.x, cell.y, keys.command) ?? true;
      if (!armed) return;
    }
    this.pressed = { cell, canvas: input.canvas };
  }

  move({ cell, canvas }: StagePointerInput): boolean {
    const start = this.pressed;
    if (!start) return false;
    const far = Math.abs(canvas.x - start.canvas.x) >= dragThreshold || Math.abs(canvas.y - start.canvas.y) >= dragThreshold;
    if (sameCell(cell, start.cell) || !far) return true;
    this.pressed = null;
    const lifted = this.context.source().callbacks.onBeginMove?.(start.cell.x, start.cell.y, false);
    this.floatingDrag.grab(lifted, start.cell, cell);
    return true;
  }

  release(): void {
    this.pressed = null;
  }

  leave(): void {
    this.pressed = null;
  }
}
