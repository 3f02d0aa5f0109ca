import type { TileMode } from '../core/document/document';
import { wrapsX, wrapsY } from '../core/raster/tileMode';
import type { FloatingPixels } from '../editor/pixelBlocks';
import type { CellRegion } from './cellRegion';
import { stageColors } from './stageColors';

/** Where the block's copies land on a canvas of `size` cells along one axis: only itself unless the axis wraps. */
function wrapOffsets(start: number, length: number, size: number, wraps: boolean): number[] {
  if (!wraps) return [0];
  const offsets: number[] = [];
  const lowest = Math.floor(start / size);
  const highest = Math.floor((start + length - 1) / size);
  for (let k = lowest; k <= highest; k++) offsets.push(-k * size);
  // From the copy nearest the block's own place outward: the block itself is drawn last, on top.
  return offsets.sort((a, b) => Math.abs(b) - Math.abs(a));
}

/**
 * The floating pixels that land on the canvas, in their colours: the block clipped to the canvas,
 * and on the axes the tile mode wraps, its parts past an edge brought round to the other side.
 */
export function paintFloatingOnCanvas(
  ctx: CanvasRenderingContext2D,
  floating: FloatingPixels,
  picture: CanvasImageSource,
  canvas: { width: number; height: number; tile: TileMode | null },
  pixelSize: number,
): void {
  const { x, y, width: w, height: h } = floating;
  ctx.save();
  ctx.beginPath();
  ctx.rect(0, 0, canvas.width * pixelSize, canvas.height * pixelSize);
  ctx.clip();
  for (const dy of wrapOffsets(y, h, canvas.height, wrapsY(canvas.tile))) {
    for (const dx of wrapOffsets(x, w, canvas.width, wrapsX(canvas.tile))) {
      ctx.drawImage(picture, (x + dx) * pixelSize, (y + dy) * pixelSize, w * pixelSize, h * pixelSize);
    }
  }
  ctx.restore();
}

/** The box around the canvas and the floating block, in cells: what the overflow canvas may cover. */
export function floatingOverflowBox(floating: FloatingPixels, width: number, height: number): CellRegion {
  const left = Math.min(0, floating.x);
  const top = Math.min(0, floating.y);
  const right = Math.max(width, floating.x + floating.width);
  const bottom = Math.max(height, floating.y + floating.height);
  return { x: left, y: top, width: right - left, height: bottom - top };
}

/** The extra room the overflow canvas takes right of and below its cells, for the block's shadow. */
export const overflowShadowRoom = 3;

/**
 * Over the stage around the canvas: the floating pixels that fall off the canvas, where no tile
 * wrap brings them onto it, at 35 %; then, unless the move frame stands in for them, the block's
 * drop shadow and its yellow marching ants. `region` is the part of the overflow box this canvas
 * covers, in document cells.
 */
export function paintFloatingOverflow(
  ctx: CanvasRenderingContext2D,
  floating: FloatingPixels,
  picture: CanvasImageSource | null,
  canvas: { width: number; height: number; tile: TileMode | null },
  region: CellRegion,
  pixelSize: number,
  look: { phase: number; framed: boolean },
): void {
  ctx.setTransform(1, 0, 0, 1, 0, 0);
  ctx.clearRect(0, 0, ctx.canvas.width, ctx.canvas.height);
  ctx.setTransform(1, 0, 0, 1, -region.x * pixelSize, -region.y * pixelSize);
  ctx.imageSmoothingEnabled = false;
  const { x, y, width: w, height: h } = floating;
  if (picture) {
    ctx.save();
    ctx.beginPath();
    // Everything outside the canvas, less the bands a wrap brings back onto it.
    const far = 1e7;
    const wideW = wrapsX(canvas.tile);
    const wideH = wrapsY(canvas.tile);
    if (!wideW || !wideH) {
      ctx.rect(-far, -far, 2 * far, 2 * far);
      ctx.rect(
        wideW ? -far : 0,
        wideH ? -far : 0,
        wideW ? 2 * far : canvas.width * pixelSize,
        wideH ? 2 * far : canvas.height * pixelSize,
      );
      ctx.clip('evenodd');
      ctx.globalAlpha = 0.35;
      ctx.drawImage(picture, x * pixelSize, y * pixelSize, w * pixelSize, h * pixelSize);
    }
    ctx.restore();
  }
  if (!look.framed) return;
  ctx.fillStyle = stageColors.ink;
  ctx.fillRect(x * pixelSize + w * pixelSize, y * pixelSize + 3, 3, h * pixelSize);
  ctx.fillRect(x * pixelSize + 3, y * pixelSize + h * pixelSize, w * pixelSize - 3, 3);
  ctx.lineWidth = 1.5;
  ctx.setLineDash([4, 4]);
  ctx.lineDashOffset = -look.phase;
  ctx.strokeStyle = stageColors.floatingAnts;
  ctx.strokeRect(x * pixelSize + 0.5, y * pixelSize + 0.5, w * pixelSize - 1, h * pixelSize - 1);
  ctx.setLineDash([]);
}
