import type { Point } from '../../core/document/point';
import type { SelectionMode } from '../../core/document/selectionSet';
import { sameCell } from '../pointerCell';
import { modifierSelectionMode } from '../pointerModifiers';
import type { PointerMachine, PointerMachineContext, StagePointerInput } from './pointerMachine';

/** How far (client pixels) a wand press must travel before the drag sets the tolerance. */
const wandDragStart = 4;

/**
 * The magic wand: a click selects the cells of similar colour (combined by the keys held at the
 * press); a drag from the press sets the tolerance by its length, previewing as it goes, and the
 * release keeps the preview. Leaving the canvas drops the preview.
 */
export class WandMachine implements PointerMachine {
  readonly keepsHoverWhileDragging = true;
  private pressed: { cell: Point; mode: SelectionMode; client: Point; dragging: boolean } | null = null;

  constructor(private readonly context: PointerMachineContext) {}

  press({ cell, keys, client }: StagePointerInput): void {
    const mode = modifierSelectionMode(keys) ?? this.context.source().view.selectionMode;
    this.pressed = { cell, mode, client, dragging: false };
  }

  move(input: StagePointerInput): boolean {
    const wand = this.pressed;
    if (!wand) return false;
    const distance = Math.hypot(input.client.x - wand.client.x, input.client.y - wand.client.y);
    if (distance < wandDragStart && !wand.dragging) return true;
    wand.dragging = true;
    this.context.source().callbacks.onWandPreview?.(wand.cell.x, wand.cell.y, wand.mode, Math.round(distance - wandDragStart));
    return true;
  }

  release({ cell }: StagePointerInput): void {
    const wand = this.pressed;
    if (!wand) return;
    this.pressed = null;
    const { callbacks } = this.context.source();
    if (wand.dragging) callbacks.onWandPreviewCommit?.();
    else if (sameCell(cell, wand.cell)) callbacks.onSelectSimilar?.(cell.x, cell.y, wand.mode);
  }

  leave(): void {
    if (this.pressed?.dragging) this.context.source().callbacks.onWandPreviewCancel?.();
    this.pressed = null;
  }
}
