import { terrainCuts } from '../core/raster/terrainCells';
import type { Cell } from './terrainStroke';

export interface TerrainViewDrawing {
  picture: HTMLCanvasElement | null;
  cells: Uint8Array;
  cols: number;
  rows: number;
  tile: number;
  zoom: number;
  ratio: number;
  /** The cells outlined in the accent colour: a rectangle being dragged, else the hovered cell. */
  highlight: { from: Cell; to: Cell } | null;
  accent: string;
}

/**
 * Draws a terrain window's picture scaled without smoothing, the lines between its cells when a
 * cell is wide enough to see them, a mark along every cut edge and the highlighted cells.
 */
export function drawTerrainView(canvas: HTMLCanvasElement, drawing: TerrainViewDrawing): void {
  const context = canvas.getContext('2d');
  if (!context) return;
  const { cols, rows, tile, zoom, ratio } = drawing;
  const cell = tile * zoom * ratio;
  context.clearRect(0, 0, canvas.width, canvas.height);
  context.imageSmoothingEnabled = false;
  if (drawing.picture && drawing.picture.width > 0) context.drawImage(drawing.picture, 0, 0, canvas.width, canvas.height);
  if (cell >= 4) {
    context.fillStyle = 'rgba(0, 0, 0, 0.18)';
    for (let x = 1; x < cols; x++) context.fillRect(Math.round(x * cell), 0, 1, canvas.height);
    for (let y = 1; y < rows; y++) context.fillRect(0, Math.round(y * cell), canvas.width, 1);
  }
  drawCuts(context, drawing, cell);
  if (drawing.highlight) {
    const { from, to } = drawing.highlight;
    const width = Math.max(1, Math.round(ratio));
    context.strokeStyle = drawing.accent;
    context.lineWidth = width;
    const x = Math.min(from.x, to.x) * cell;
    const y = Math.min(from.y, to.y) * cell;
    context.strokeRect(x + width / 2, y + width / 2, (Math.abs(to.x - from.x) + 1) * cell - width, (Math.abs(to.y - from.y) + 1) * cell - width);
  }
}

const cutSides = [
  { bit: 2, line: (x: number, y: number, c: number) => [x, y + 1, x + c, y + 1] },
  { bit: 4, line: (x: number, y: number, c: number) => [x + c - 1, y, x + c - 1, y + c] },
  { bit: 8, line: (x: number, y: number, c: number) => [x, y + c - 1, x + c, y + c - 1] },
  { bit: 16, line: (x: number, y: number, c: number) => [x + 1, y, x + 1, y + c] },
] as const;

function drawCuts(context: CanvasRenderingContext2D, drawing: TerrainViewDrawing, cell: number): void {
  const cuts = terrainCuts(drawing.cells, drawing.cols, drawing.rows);
  if (cuts.length === 0) return;
  const path = new Path2D();
  for (const { x, y, cut } of cuts) {
    for (const side of cutSides) {
      if ((cut & side.bit) === 0) continue;
      const [x0, y0, x1, y1] = side.line(x * cell, y * cell, cell);
      path.moveTo(x0, y0);
      path.lineTo(x1, y1);
    }
  }
  context.strokeStyle = 'rgba(0, 0, 0, 0.7)';
  context.lineWidth = Math.max(4, Math.round(4 * drawing.ratio));
  context.stroke(path);
  context.strokeStyle = 'rgba(255, 255, 255, 0.9)';
  context.lineWidth = Math.max(2, Math.round(2 * drawing.ratio));
  context.stroke(path);
}
