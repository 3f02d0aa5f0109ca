import type { Point } from '../../core/document/point';
import type { FloatingPixels } from '../../editor/pixelBlocks';
import { copyDragHeld } from '../pointerModifiers';
import type { PointerMachine, PointerMachineContext, StagePointerInput } from './pointerMachine';

/** Whether a cell lies on the floating pixels. */
export function insideFloating(floating: FloatingPixels, cell: Point): boolean {
  return (
    cell.x >= floating.x &&
    cell.y >= floating.y &&
    cell.x < floating.x + floating.width &&
    cell.y < floating.y + floating.height
  );
}

/**
 * Floating pixels following the pointer, whatever the tool: while pixels float, a press on them
 * grabs them (Cmd+Alt grabs a copy, the current ones put down first) and a press beside them puts
 * them down. The move tool and the selection tools hand their lifted pixels over to it. The grabbed
 * cell stays under the pointer until the button comes up anywhere.
 */
export class FloatingDragMachine implements PointerMachine {
  /** The grabbed cell's offset from the pixels' top-left. */
  private grip: Point | null = null;

  constructor(private readonly context: PointerMachineContext) {}

  press({ cell, keys }: StagePointerInput): void {
    const { view, callbacks } = this.context.source();
    const floating = view.floating!;
    if (!insideFloating(floating, cell)) {
      callbacks.onCommitFloating?.();
      return;
    }
    if (copyDragHeld(keys) && callbacks.onBeginCopyDrag) {
      callbacks.onCommitFloating?.();
      this.hold(callbacks.onBeginCopyDrag(), cell);
      return;
    }
    this.hold(floating, cell);
  }

  /** Pixels at `position` follow the pointer from now on, the `grabbed` cell staying under it. */
  hold(position: Point | null | undefined, grabbed: Point): void {
    if (position) this.grip = { x: grabbed.x - position.x, y: grabbed.y - position.y };
  }

  /** Pixels just lifted: they follow the pointer from `grabbed`, and move under it at once. */
  grab(position: Point | null | undefined, grabbed: Point, cell: Point): void {
    this.hold(position, grabbed);
    if (position) this.follow(cell);
  }

  move(input: StagePointerInput): boolean {
    if (!this.grip) return false;
    this.follow(input.cell);
    return true;
  }

  release(): void {
    this.grip = null;
  }

  windowMove(input: StagePointerInput, overCanvas: boolean): void {
    if (!overCanvas && this.grip) this.follow(input.cell);
  }

  windowUp(): void {
    this.grip = null;
  }

  private follow(cell: Point): void {
    const grip = this.grip!;
    this.context.source().callbacks.onFloatingMove?.(cell.x - grip.x, cell.y - grip.y);
  }
}
