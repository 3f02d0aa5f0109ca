import { cellOnCanvas } from '../pointerCell';
import type { PointerMachine, PointerMachineContext, StagePointerInput } from './pointerMachine';

/**
 * Picking colours off the canvas: the eyedropper picks once at a press; Alt with a tool that picks
 * (the pen, the eraser, the fill and the gradient) keeps picking under the pointer for as long as
 * the button is held.
 */
export class EyedropMachine implements PointerMachine {
  private holding = false;

  constructor(private readonly context: PointerMachineContext) {}

  get eyedropping(): boolean {
    return this.holding;
  }

  press(input: StagePointerInput): void {
    this.context.source().callbacks.onEyedrop?.(input.cell.x, input.cell.y);
  }

  /** An Alt press with a tool that picks: the pick follows the pointer until the button comes up. */
  pressHeld(input: StagePointerInput): void {
    this.holding = true;
    this.press(input);
  }

  move(input: StagePointerInput): boolean {
    if (!this.holding) return false;
    const { view, callbacks } = this.context.source();
    if (cellOnCanvas(input.cell, view.width, view.height)) callbacks.onEyedrop?.(input.cell.x, input.cell.y);
    return true;
  }

  release(): void {
    this.holding = false;
  }

  windowUp(): void {
    this.holding = false;
  }
}
