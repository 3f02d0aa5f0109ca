import { neighborBits } from './blobAutotile';
import { isCellFilled, terrainSides, type TerrainSideName } from './terrainCells';

/**
 * Whether the cell joins its neighbour on that side: both lie in the grid
 * (which never wraps), both are filled, and the cell has no cut toward it.
 */
export function terrainConnected(
  cells: Uint8Array,
  cols: number,
  rows: number,
  x: number,
  y: number,
  side: TerrainSideName,
): boolean {
  const { dx, dy, cut } = terrainSides.find((candidate) => candidate.name === side)!;
  const nx = x + dx;
  const ny = y + dy;
  if (x < 0 || x >= cols || y < 0 || y >= rows || nx < 0 || nx >= cols || ny < 0 || ny >= rows) return false;
  const cell = cells[y * cols + x];
  return isCellFilled(cell) && isCellFilled(cells[ny * cols + nx]) && (cell & cut) === 0;
}

/**
 * The cell's neighbour mask for the blob tiles: an edge where the cell joins
 * that neighbour, a corner only where both its edges join and the two edge
 * neighbours join toward the corner as well.
 */
export function terrainCellMask(cells: Uint8Array, cols: number, rows: number, x: number, y: number): number {
  const joins = (cx: number, cy: number, side: TerrainSideName) => terrainConnected(cells, cols, rows, cx, cy, side);
  const t = joins(x, y, 'N');
  const r = joins(x, y, 'E');
  const b = joins(x, y, 'S');
  const l = joins(x, y, 'W');
  let mask = 0;
  if (t) mask |= neighborBits.t;
  if (r) mask |= neighborBits.r;
  if (b) mask |= neighborBits.b;
  if (l) mask |= neighborBits.l;
  if (t && l && joins(x, y - 1, 'W') && joins(x - 1, y, 'N')) mask |= neighborBits.tl;
  if (t && r && joins(x, y - 1, 'E') && joins(x + 1, y, 'N')) mask |= neighborBits.tr;
  if (b && l && joins(x, y + 1, 'W') && joins(x - 1, y, 'S')) mask |= neighborBits.bl;
  if (b && r && joins(x, y + 1, 'E') && joins(x + 1, y, 'S')) mask |= neighborBits.br;
  return mask;
}
