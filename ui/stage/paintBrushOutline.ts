import type { HexColor } from '../core/document/color';
import type { Point } from '../core/document/point';
import type { StampOffset } from '../core/raster/brushStamp';
import { cellEdgeRuns } from './cellEdgeRuns';
import { outlinePath } from './outlinePath';
import type { PointerCell } from './pointerCell';
import { stageColors } from './stageColors';

export interface BrushOutlineScene {
  stamp: readonly StampOffset[];
  tool: 'pen' | 'eraser';
  hover: PointerCell;
  /** The outline sits on whole cells; otherwise it follows the pointer within its cell. */
  snap: boolean;
  /** The pen's colour, which fills the outline half-transparent; null for none (and for the eraser). */
  color: HexColor | null;
  width: number;
  height: number;
}

/**
 * Where the brush would stamp: the stamp's cells around the hovered cell (cells off the canvas
 * left out), outlined white and dark so it reads on any picture. A pen with a colour fills them at
 * half strength; a one-cell pen shows only that fill.
 */
export function paintBrushOutline(ctx: CanvasRenderingContext2D, scene: BrushOutlineScene, pixelSize: number): void {
  const cells: Point[] = [];
  let left = Infinity;
  let top = Infinity;
  let right = -Infinity;
  let bottom = -Infinity;
  for (const offset of scene.stamp) {
    const x = scene.hover.x + offset.x;
    const y = scene.hover.y + offset.y;
    if (x < 0 || y < 0 || x >= scene.width || y >= scene.height) continue;
    cells.push({ x, y });
    left = Math.min(left, x);
    top = Math.min(top, y);
    right = Math.max(right, x);
    bottom = Math.max(bottom, y);
  }
  if (cells.length === 0) return;
  ctx.save();
  if (!scene.snap) ctx.translate(scene.hover.offsetX, scene.hover.offsetY);
  const fill = scene.tool === 'pen' ? scene.color : null;
  if (fill) {
    ctx.globalAlpha = 0.5;
    ctx.fillStyle = fill;
    for (const cell of cells) ctx.fillRect(cell.x * pixelSize, cell.y * pixelSize, pixelSize, pixelSize);
    ctx.globalAlpha = 1;
  }
  if (!(fill && scene.stamp.length === 1)) {
    const columns = right - left + 1;
    const mask = new Uint8Array(columns * (bottom - top + 1));
    for (const cell of cells) mask[(cell.y - top) * columns + (cell.x - left)] = 1;
    const runs = cellEdgeRuns(mask, columns, { x: 0, y: 0, w: columns, h: bottom - top + 1 });
    const path = outlinePath(runs, pixelSize);
    ctx.translate(left * pixelSize, top * pixelSize);
    ctx.lineWidth = 2;
    ctx.strokeStyle = stageColors.white;
    ctx.stroke(path);
    ctx.lineWidth = 1;
    ctx.strokeStyle = stageColors.ink;
    ctx.stroke(path);
  }
  ctx.restore();
}
