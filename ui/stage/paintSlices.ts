import type { Rect } from '../core/document/rect';
import type { Slice } from '../core/document/slice';
import { sliceHandlePoints } from './sliceHandles';
import { stageColors } from './stageColors';

const labelFont = '11px ui-monospace, SFMono-Regular, Menlo, monospace';

export interface StageSlices {
  slices: readonly Slice[];
  selectedId: string | null;
  /** The slice tool is current: the selected slice shows its handles. */
  withHandles: boolean;
}

function strokeFramedRect(ctx: CanvasRenderingContext2D, rect: Rect, pixelSize: number, frame: () => void): void {
  const x = rect.x * pixelSize + 0.5;
  const y = rect.y * pixelSize + 0.5;
  const w = rect.w * pixelSize;
  const h = rect.h * pixelSize;
  ctx.lineWidth = 3;
  ctx.setLineDash([]);
  ctx.strokeStyle = stageColors.sliceHalo;
  ctx.strokeRect(x, y, w, h);
  frame();
  ctx.strokeRect(x, y, w, h);
}

/**
 * Each slice as a framed rectangle with its name above it (below it where the canvas top leaves no
 * room): accent and thicker when selected, dashed when it does not export. The selected slice shows
 * its eight handles while the slice tool is current.
 */
export function paintSlices(ctx: CanvasRenderingContext2D, scene: StageSlices, pixelSize: number): void {
  ctx.save();
  ctx.lineJoin = 'miter';
  ctx.font = labelFont;
  for (const slice of scene.slices) {
    const selected = slice.id === scene.selectedId;
    const color = selected ? stageColors.accent : stageColors.ink;
    strokeFramedRect(ctx, slice, pixelSize, () => {
      ctx.lineWidth = selected ? 2 : 1;
      ctx.strokeStyle = color;
      ctx.setLineDash(slice.export ? [] : [4, 3]);
    });
    const above = slice.y * pixelSize - 4;
    const baseline = above >= 11 ? above : (slice.y + slice.h) * pixelSize + 13;
    const labelX = slice.x * pixelSize + 1;
    ctx.setLineDash([]);
    ctx.lineWidth = 3;
    ctx.strokeStyle = stageColors.lineHalo;
    ctx.strokeText(slice.name, labelX, baseline);
    ctx.fillStyle = color;
    ctx.fillText(slice.name, labelX, baseline);
  }
  const selected = scene.withHandles ? scene.slices.find((slice) => slice.id === scene.selectedId) : undefined;
  if (selected) {
    for (const { x, y } of sliceHandlePoints(selected, pixelSize)) {
      ctx.fillStyle = stageColors.white;
      ctx.fillRect(x - 4.5, y - 4.5, 9, 9);
      ctx.fillStyle = stageColors.accent;
      ctx.fillRect(x - 3.5, y - 3.5, 7, 7);
    }
  }
  ctx.restore();
}

/** A slice being dragged out with the slice tool. */
export function paintSliceDraft(ctx: CanvasRenderingContext2D, rect: Rect, pixelSize: number): void {
  ctx.save();
  strokeFramedRect(ctx, rect, pixelSize, () => {
    ctx.lineWidth = 1;
    ctx.strokeStyle = stageColors.accent;
  });
  ctx.restore();
}
