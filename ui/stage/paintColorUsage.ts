import type { CellRegion } from './cellRegion';
import type { CellSetPicture } from './cellSetPicture';
import { drawScaledPicture } from './drawScaledPicture';
import { stageColors } from './stageColors';

/** The blink's period: red, then white, each shown for the first 400 ms of its second. */
const blinkPeriodMs = 2000;

/**
 * The cells of the highlighted palette colours: a fill that blinks red and white (none under
 * reduced motion) and an outline, dashed white and red from zoom 4 up, plain red below, where
 * dashes would be too short to see.
 */
export function paintColorUsage(
  ctx: CanvasRenderingContext2D,
  cells: CellSetPicture,
  now: number,
  blink: boolean,
  region: CellRegion,
  pixelSize: number,
): void {
  const t = ((now % blinkPeriodMs) + blinkPeriodMs) % blinkPeriodMs;
  if (blink && t % 1000 < 400) {
    const picture = cells.picture(t < 1000 ? stageColors.alert : stageColors.white);
    if (picture) drawScaledPicture(ctx, picture, region, pixelSize);
  }
  const outline = cells.outline(pixelSize);
  if (!outline) return;
  ctx.save();
  ctx.lineWidth = 1;
  if (pixelSize >= 4) {
    ctx.setLineDash([4, 4]);
    ctx.strokeStyle = stageColors.white;
    ctx.stroke(outline);
    ctx.lineDashOffset = 4;
  }
  ctx.strokeStyle = stageColors.alert;
  ctx.stroke(outline);
  ctx.restore();
}
