import { nearChosenSymmetryAxis, symmetryCentreAt } from '../symmetryAxisHit';
import type { PointerMachine, PointerMachineContext, StagePointerInput } from './pointerMachine';

/**
 * The symmetry axes the user chose, grabbed on the canvas with any tool that paints: a press near
 * one drags the centre in half-pixel steps (Shift puts it in the middle), and a double click puts
 * it back in the middle.
 */
export class SymmetryAxisMachine implements PointerMachine {
  readonly keepsHoverWhileDragging = true;
  private dragging = false;

  constructor(private readonly context: PointerMachineContext) {}

  get draggingAxis(): boolean {
    return this.dragging;
  }

  /** Whether a press here grabs an axis rather than reaching the tool. */
  reaches({ canvas }: StagePointerInput): boolean {
    const { view } = this.context.source();
    return nearChosenSymmetryAxis(view.symmetry, view.width, view.height, canvas, view.pixelSize);
  }

  press(input: StagePointerInput): void {
    this.dragging = true;
    this.moveCentre(input);
  }

  move(input: StagePointerInput): boolean {
    if (!this.dragging) return false;
    this.moveCentre(input);
    return true;
  }

  release(): void {
    this.dragging = false;
  }

  leave(): void {
    this.dragging = false;
  }

  doubleClick(input: StagePointerInput): void {
    if (!this.reaches(input)) return;
    this.dragging = false;
    this.context.source().callbacks.onSymmetryCenterReset?.();
  }

  private moveCentre(input: StagePointerInput): void {
    const { view, callbacks } = this.context.source();
    if (input.keys.shift) callbacks.onSymmetryCenterMove?.(view.width, view.height);
    else {
      const centre = symmetryCentreAt(input.canvas, view.pixelSize);
      callbacks.onSymmetryCenterMove?.(centre.ax2, centre.by2);
    }
  }
}
