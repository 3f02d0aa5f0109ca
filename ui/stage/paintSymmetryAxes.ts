import type { Symmetry } from '../core/document/document';
import { symmetryGuideLines } from '../core/raster/symmetryGuideLines';
import { stageColors } from './stageColors';

/**
 * The mirror axes of the document's symmetry over a white halo; the axes the chosen mirrors only
 * imply are dashed.
 */
export function paintSymmetryAxes(
  ctx: CanvasRenderingContext2D,
  symmetry: Symmetry,
  width: number,
  height: number,
  pixelSize: number,
): void {
  const lines = symmetryGuideLines(symmetry, width, height);
  if (lines.length === 0) return;
  ctx.save();
  for (const [lineWidth, color] of [
    [3, stageColors.lineHalo],
    [1, stageColors.accent],
  ] as const) {
    ctx.lineWidth = lineWidth;
    ctx.strokeStyle = color;
    for (const line of lines) {
      ctx.setLineDash(line.derived ? [3, 3] : []);
      ctx.beginPath();
      ctx.moveTo(line.x0 * pixelSize, line.y0 * pixelSize);
      ctx.lineTo(line.x1 * pixelSize, line.y1 * pixelSize);
      ctx.stroke();
    }
  }
  ctx.restore();
}
