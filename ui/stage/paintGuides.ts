import type { CellRegion } from './cellRegion';
import type { GuideLine } from './guideLines';

/** The outline of a terrain's base block: 2 tiles wide, 3 high, its top-left cell at (baseX, baseY). */
export interface TerrainBase {
  tile: number;
  baseX: number;
  baseY: number;
}

/** The guides that show over the picture, each with its colour; null or empty where one is off. */
export interface StageGuides {
  pixelGridColor: string | null;
  baseGrid: { lines: readonly GuideLine[]; color: string } | null;
  terrainBases: readonly TerrainBase[];
  terrainColor: string;
  isoGuide: { lines: readonly GuideLine[]; color: string } | null;
}

/**
 * The pixel grid, the base grid, the terrain blocks and the iso guide, in that order. The pixel
 * grid draws only the cell borders of the painted region, each line on its own; the other guides
 * are few (at most 4,000 lines) and the canvas cuts them to what it holds.
 */
export function paintGuides(ctx: CanvasRenderingContext2D, guides: StageGuides, region: CellRegion, pixelSize: number): void {
  ctx.save();
  ctx.lineWidth = 1;
  if (guides.pixelGridColor !== null) paintPixelGrid(ctx, guides.pixelGridColor, region, pixelSize);
  if (guides.baseGrid) paintLines(ctx, guides.baseGrid.lines, guides.baseGrid.color, pixelSize, true);
  if (guides.terrainBases.length > 0) {
    ctx.strokeStyle = guides.terrainColor;
    for (const { tile, baseX, baseY } of guides.terrainBases) {
      ctx.strokeRect(baseX * pixelSize + 0.5, baseY * pixelSize + 0.5, 2 * tile * pixelSize - 1, 3 * tile * pixelSize - 1);
    }
  }
  if (guides.isoGuide) paintLines(ctx, guides.isoGuide.lines, guides.isoGuide.color, pixelSize, false);
  ctx.restore();
}

function paintPixelGrid(ctx: CanvasRenderingContext2D, color: string, region: CellRegion, pixelSize: number): void {
  const { x, y, width, height } = region;
  const top = y * pixelSize;
  const bottom = (y + height) * pixelSize;
  const left = x * pixelSize;
  const right = (x + width) * pixelSize;
  ctx.strokeStyle = color;
  for (let column = x; column <= x + width; column++) {
    ctx.beginPath();
    ctx.moveTo(column * pixelSize + 0.5, top);
    ctx.lineTo(column * pixelSize + 0.5, bottom);
    ctx.stroke();
  }
  for (let row = y; row <= y + height; row++) {
    ctx.beginPath();
    ctx.moveTo(left, row * pixelSize + 0.5);
    ctx.lineTo(right, row * pixelSize + 0.5);
    ctx.stroke();
  }
}

/** Guide lines in one path; with `alignAxes`, lines along an axis sit on whole screen pixels. */
function paintLines(
  ctx: CanvasRenderingContext2D,
  lines: readonly GuideLine[],
  color: string,
  pixelSize: number,
  alignAxes: boolean,
): void {
  ctx.strokeStyle = color;
  ctx.beginPath();
  for (const { x0, y0, x1, y1 } of lines) {
    const acrossX = alignAxes && x0 === x1 ? 0.5 : 0;
    const acrossY = alignAxes && y0 === y1 ? 0.5 : 0;
    ctx.moveTo(x0 * pixelSize + acrossX, y0 * pixelSize + acrossY);
    ctx.lineTo(x1 * pixelSize + acrossX, y1 * pixelSize + acrossY);
  }
  ctx.stroke();
}
