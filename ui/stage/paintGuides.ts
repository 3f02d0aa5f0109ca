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
 * grid covers only the cell borders of the painted region; the other guides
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

/**
 * A line on every cell border of the painted region: the screen pixel column at x·P and the row
 * at y·P, each filled as a one-pixel rectangle (where a column and a row cross the colour lies
 * twice, as where two stroked lines cross). Filled rectangles skip the path work of a stroke per
 * line, which at zoom 8 cost more than the picture itself.
 */
function paintPixelGrid(ctx: CanvasRenderingContext2D, color: string, region: CellRegion, pixelSize: number): void {
  const { x, y, width, height } = region;
  const top = y * pixelSize;
  const left = x * pixelSize;
  ctx.fillStyle = color;
  for (let column = x; column <= x + width; column++) ctx.fillRect(column * pixelSize, top, 1, height * pixelSize);
  for (let row = y; row <= y + height; row++) ctx.fillRect(left, row * pixelSize, width * pixelSize, 1);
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
