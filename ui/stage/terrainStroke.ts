import { bresenhamCells } from '../core/document/bresenhamCells';
import type { TerrainPaintMode } from '../core/raster/terrainPainting';

export interface Cell {
  x: number;
  y: number;
}

/** One pen or eraser stroke over a terrain's cells: each cell is kept once, in the order it was reached. */
export interface TerrainStroke {
  on: boolean;
  order: readonly number[];
  seen: ReadonlySet<number>;
  last: Cell;
}

/** What a terrain window asks to paint, in cells: exactly one of the cell list, the rectangle or the fill. */
export type TerrainPaintPatch =
  | { cells: Cell[]; on: boolean; mode?: TerrainPaintMode }
  | { rect: { x: number; y: number; w: number; h: number }; on: boolean; mode: TerrainPaintMode }
  | { fill: Cell; on: boolean };

/** The cell under a point of the picture (in CSS pixels from its top-left), or null outside the grid. */
export function cellAtPoint(px: number, py: number, tile: number, zoom: number, cols: number, rows: number): Cell | null {
  const x = Math.floor(px / (tile * zoom));
  const y = Math.floor(py / (tile * zoom));
  return x >= 0 && y >= 0 && x < cols && y < rows ? { x, y } : null;
}

export function startTerrainStroke(cell: Cell, on: boolean, cols: number): TerrainStroke {
  const index = cell.y * cols + cell.x;
  return { on, order: [index], seen: new Set([index]), last: cell };
}

/**
 * The stroke carried on to a new cell along the straight line from its last one, so a fast pointer
 * leaves no gaps; cells it already holds are not added again. The same stroke when nothing is new.
 */
export function extendTerrainStroke(stroke: TerrainStroke, cell: Cell, cols: number): TerrainStroke {
  if (cell.x === stroke.last.x && cell.y === stroke.last.y) return stroke;
  const order = stroke.order.slice();
  const seen = new Set(stroke.seen);
  for (const point of bresenhamCells(stroke.last.x, stroke.last.y, cell.x, cell.y)) {
    const index = point.y * cols + point.x;
    if (seen.has(index)) continue;
    seen.add(index);
    order.push(index);
  }
  return { on: stroke.on, order, seen, last: cell };
}

/** The patch a finished stroke sends; the joining mode only matters when painting. */
export function strokePatch(stroke: TerrainStroke, cols: number, mode: TerrainPaintMode): TerrainPaintPatch {
  const cells = stroke.order.map((index) => ({ x: index % cols, y: Math.floor(index / cols) }));
  return stroke.on ? { cells, on: true, mode } : { cells, on: false };
}

/** The rectangle between two corner cells, in either order, both included. */
export function rectPatch(from: Cell, to: Cell, mode: TerrainPaintMode): TerrainPaintPatch {
  return {
    rect: { x: Math.min(from.x, to.x), y: Math.min(from.y, to.y), w: Math.abs(to.x - from.x) + 1, h: Math.abs(to.y - from.y) + 1 },
    on: true,
    mode,
  };
}
