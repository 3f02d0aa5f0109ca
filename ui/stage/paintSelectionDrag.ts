import { selectionDragRect } from './selectionDragRect';
import { stageColors } from './stageColors';
import type { SelectionDragDraft } from './toolDrafts';

/**
 * A selection being dragged out: a lightly filled rectangle (its cells, clamped to the canvas) or
 * freehand lasso (its canvas-pixel points and the straight tip), with accent marching ants.
 */
export function paintSelectionDrag(
  ctx: CanvasRenderingContext2D,
  drag: SelectionDragDraft,
  canvas: { width: number; height: number; pixelSize: number },
  phase: number,
): void {
  const { pixelSize } = canvas;
  ctx.save();
  ctx.fillStyle = stageColors.selectionDraftFill;
  ctx.strokeStyle = stageColors.accent;
  ctx.lineWidth = 1.5;
  ctx.setLineDash([4, 4]);
  ctx.lineDashOffset = -phase;
  if (drag.kind === 'rect') {
    const rect = selectionDragRect(drag, canvas.width, canvas.height);
    if (rect) {
      const x = rect.x * pixelSize;
      const y = rect.y * pixelSize;
      ctx.fillRect(x, y, rect.w * pixelSize, rect.h * pixelSize);
      ctx.strokeRect(x + 0.5, y + 0.5, rect.w * pixelSize - 1, rect.h * pixelSize - 1);
    }
  } else {
    const points = drag.tip ? [...drag.points, drag.tip] : drag.points;
    if (points.length > 0) {
      ctx.beginPath();
      ctx.moveTo(points[0].x, points[0].y);
      for (const point of points.slice(1)) ctx.lineTo(point.x, point.y);
      ctx.closePath();
      ctx.fill();
      ctx.stroke();
    }
  }
  ctx.restore();
}
