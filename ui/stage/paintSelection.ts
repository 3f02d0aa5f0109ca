import type { CellRegion } from './cellRegion';
import type { CellSetPicture } from './cellSetPicture';
import { drawScaledPicture } from './drawScaledPicture';
import { stageColors } from './stageColors';

/** How long a refused action shakes the selection. */
export const whiffMs = 400;

/** How far a refused action shakes the selection this long after the refusal (0 once it is over). */
export function whiffShift(elapsedMs: number): number {
  if (elapsedMs < 0 || elapsedMs >= whiffMs) return 0;
  return Math.sin(elapsedMs / 22) * 3 * (1 - elapsedMs / whiffMs);
}

export interface SelectionLook {
  /** Marching-ants phase, 0 ≤ phase < 8. */
  phase: number;
  /** A refused action is being shown: red tint and ants. */
  whiff: boolean;
  /** Horizontal shake in pixels. */
  shift: number;
}

/** The selection: every cell tinted, the outline in marching ants (white and dark, or red after a refusal). */
export function paintSelection(
  ctx: CanvasRenderingContext2D,
  selection: CellSetPicture,
  look: SelectionLook,
  region: CellRegion,
  pixelSize: number,
): void {
  ctx.save();
  ctx.translate(look.shift, 0);
  const tint = selection.picture(look.whiff ? stageColors.whiffTint : stageColors.selectionTint);
  if (tint) drawScaledPicture(ctx, tint, region, pixelSize);
  const outline = selection.outline(pixelSize);
  if (outline) {
    ctx.lineWidth = 1.5;
    ctx.setLineDash([4, 4]);
    ctx.lineDashOffset = -look.phase;
    ctx.strokeStyle = stageColors.white;
    ctx.stroke(outline);
    ctx.lineDashOffset = -look.phase + 4;
    ctx.strokeStyle = look.whiff ? stageColors.alert : stageColors.ink;
    ctx.stroke(outline);
  }
  ctx.restore();
}
