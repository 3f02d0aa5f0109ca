import type { Point } from '../../core/document/point';
import type { PointerMachine, PointerMachineContext, StagePointerInput } from './pointerMachine';

/**
 * Freehand painting with the pen and the eraser, and the pen's right button when it is set to
 * erase or to pick a colour. A stroke runs from the press to the release over the canvas; leaving
 * the canvas ends it, except in tile mode, where it carries on across the window until the button
 * comes up anywhere.
 */
export class StrokeMachine implements PointerMachine {
  private stroke: { erase: boolean } | null = null;

  constructor(private readonly context: PointerMachineContext) {}

  get drawing(): boolean {
    return this.stroke !== null;
  }

  press(input: StagePointerInput): void {
    this.start(false, input.keys.shift, input.cell, input.keys.alt);
  }

  pressOtherButton(input: StagePointerInput): void {
    const { view, callbacks } = this.context.source();
    const { cell, keys } = input;
    if (input.button !== 2 || view.tool !== 'pen' || view.penRightClick === 'menu' || keys.shift || view.floating) return;
    if (view.penRightClick === 'eyedropper') callbacks.onEyedrop?.(cell.x, cell.y);
    else this.start(true, false, cell, keys.alt);
  }

  move(input: StagePointerInput): boolean {
    if (!this.stroke) return false;
    this.context.source().callbacks.onPixelDraw?.(input.cell.x, input.cell.y, this.stroke.erase, input.keys.alt);
    return true;
  }

  release(): void {
    this.end();
  }

  leave(): void {
    if (!this.context.source().view.tile) this.end();
  }

  windowMove(input: StagePointerInput, overCanvas: boolean): void {
    if (overCanvas || !this.stroke || !this.context.source().view.tile) return;
    this.context.source().callbacks.onPixelDraw?.(input.cell.x, input.cell.y, this.stroke.erase, input.keys.alt);
  }

  windowUp(_input: StagePointerInput, overCanvas: boolean): void {
    if (!overCanvas && this.context.source().view.tile) this.end();
  }

  private start(erase: boolean, lineFromLast: boolean, cell: Point, alt: boolean): void {
    const { callbacks } = this.context.source();
    this.stroke = { erase };
    callbacks.onStrokeStart?.(lineFromLast);
    callbacks.onPixelDraw?.(cell.x, cell.y, erase, alt);
    this.context.setDrafts({ stroking: true });
  }

  private end(): void {
    if (!this.stroke) return;
    this.stroke = null;
    this.context.source().callbacks.onStrokeEnd?.();
    this.context.setDrafts({ stroking: false });
  }
}
