import type { PointerMachine, PointerMachineContext, StagePointerInput } from './pointerMachine';

/** The fill bucket: a press fills the region under it, and that is the whole gesture. */
export class FillMachine implements PointerMachine {
  constructor(private readonly context: PointerMachineContext) {}

  press(input: StagePointerInput): void {
    this.context.source().callbacks.onFill?.(input.cell.x, input.cell.y);
  }
}
