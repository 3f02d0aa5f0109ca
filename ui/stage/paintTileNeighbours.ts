import type { CellRegion } from './cellRegion';
import { regionOverlap } from './cellRegion';
import { stageColors } from './stageColors';
import type { TileRing } from './tileRing';

export interface TileNeighbourScene {
  width: number;
  height: number;
  pixelSize: number;
  ring: TileRing;
  /** The painted cells, in document cells (negative left of and above the canvas). */
  region: CellRegion;
  /** Strength of the copies, 0..1. */
  dim: number;
  seams: boolean;
}

/**
 * The copies of the canvas around it as a tiled picture repeats, at document resolution scaled up,
 * and only over the painted cells: however many rings and however large the zoom, this canvas is
 * never larger than the view. The centre copy is left out (the canvas itself covers it); seams
 * mark the edges between copies.
 */
export function paintTileNeighbours(ctx: CanvasRenderingContext2D, source: CanvasImageSource, scene: TileNeighbourScene): void {
  const { width, height, pixelSize, ring, region } = scene;
  ctx.setTransform(1, 0, 0, 1, 0, 0);
  ctx.clearRect(0, 0, ctx.canvas.width, ctx.canvas.height);
  if (region.width <= 0 || region.height <= 0) return;
  ctx.setTransform(1, 0, 0, 1, -region.x * pixelSize, -region.y * pixelSize);
  ctx.imageSmoothingEnabled = false;
  ctx.globalAlpha = scene.dim;
  for (let j = -ring.down; j <= ring.down; j++) {
    for (let i = -ring.across; i <= ring.across; i++) {
      if (i === 0 && j === 0) continue;
      const copy = regionOverlap(region, { x: i * width, y: j * height, width, height });
      if (copy.width === 0) continue;
      ctx.drawImage(
        source,
        copy.x - i * width,
        copy.y - j * height,
        copy.width,
        copy.height,
        copy.x * pixelSize,
        copy.y * pixelSize,
        copy.width * pixelSize,
        copy.height * pixelSize,
      );
    }
  }
  ctx.globalAlpha = 1;
  if (!scene.seams) return;
  ctx.fillStyle = stageColors.tileSeam;
  const top = region.y * pixelSize;
  const left = region.x * pixelSize;
  const spanX = region.width * pixelSize;
  const spanY = region.height * pixelSize;
  // Seams at every copy edge inside the ring, on both sides of the canvas.
  for (let k = 1 - ring.across; k <= ring.across; k++) ctx.fillRect(k * width * pixelSize, top, 1, spanY);
  for (let k = 1 - ring.down; k <= ring.down; k++) ctx.fillRect(left, k * height * pixelSize, spanX, 1);
}
