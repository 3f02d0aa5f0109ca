import type { Terrain } from '../../document/terrain';
import { isCellFilled } from '../../raster/terrainCells';
import { isRecord } from '../../raster/uncheckedFields';
import { jsonValueText } from '../../document/plainValueText';
import { hasOpKey, opField, type Op } from '../op';

type Grid = Pick<Terrain, 'cols' | 'rows' | 'cells'>;

/** The painted cells as indices (y × cols + x), or the message refusing the request. */
type Indices = number[] | string;

function outOfGrid(grid: Grid, x: number, y: number): string | null {
  if (x >= 0 && x < grid.cols && y >= 0 && y < grid.rows) return null;
  return `terrain cell out of bounds: (${x}, ${y}) \u2014 the grid is ${grid.cols}x${grid.rows}`;
}

function hasIntegerFields(value: unknown, fields: readonly string[]): value is Record<string, number> {
  return isRecord(value) && fields.every((field) => Number.isInteger(value[field]));
}

function listedCells(grid: Grid, cells: unknown): Indices {
  if (!Array.isArray(cells) || cells.length === 0) return 'paintTerrain cells must be a non-empty array of {x,y}';
  const indices: number[] = [];
  for (const entry of cells as unknown[]) {
    if (!hasIntegerFields(entry, ['x', 'y'])) return `invalid terrain cell: ${jsonValueText(entry)}`;
    const refusal = outOfGrid(grid, entry.x, entry.y);
    if (refusal !== null) return refusal;
    indices.push(entry.y * grid.cols + entry.x);
  }
  return indices;
}

function rectCells(grid: Grid, rect: unknown): Indices {
  if (!hasIntegerFields(rect, ['x', 'y', 'w', 'h'])) return `invalid terrain rect: ${jsonValueText(rect)}`;
  const left = Math.max(0, rect.x);
  const right = Math.min(grid.cols, rect.x + rect.w);
  const top = Math.max(0, rect.y);
  const bottom = Math.min(grid.rows, rect.y + rect.h);
  if (left >= right || top >= bottom) return `terrain rect does not intersect the grid (${grid.cols}x${grid.rows})`;
  const indices: number[] = [];
  for (let y = top; y < bottom; y++) {
    for (let x = left; x < right; x++) indices.push(y * grid.cols + x);
  }
  return indices;
}

/**
 * The region of cells sharing the start cell's filled state, through side
 * neighbours (cuts do not stop it); none when that state is already `on`.
 */
function filledRegion(grid: Grid, fill: unknown, on: boolean): Indices {
  if (!hasIntegerFields(fill, ['x', 'y'])) return `invalid terrain fill origin: ${jsonValueText(fill)}`;
  const refusal = outOfGrid(grid, fill.x, fill.y);
  if (refusal !== null) return refusal;
  const { cols, rows, cells } = grid;
  const start = fill.y * cols + fill.x;
  const state = isCellFilled(cells[start] ?? 0);
  if (state === on) return [];
  const seen = new Set([start]);
  const pending = [start];
  while (pending.length > 0) {
    const index = pending.pop()!;
    const x = index % cols;
    const y = Math.floor(index / cols);
    const neighbours = [
      y > 0 ? index - cols : -1,
      x < cols - 1 ? index + 1 : -1,
      y < rows - 1 ? index + cols : -1,
      x > 0 ? index - 1 : -1,
    ];
    for (const neighbour of neighbours) {
      if (neighbour < 0 || seen.has(neighbour) || isCellFilled(cells[neighbour] ?? 0) !== state) continue;
      seen.add(neighbour);
      pending.push(neighbour);
    }
  }
  return [...seen];
}

/** Whether the op names its cells in exactly one way; a key counts whatever its value. */
export function namesOneCellSource(op: Op): boolean {
  return ['cells', 'rect', 'fill'].filter((key) => hasOpKey(op, key)).length === 1;
}

/** The cells a paintTerrain op names by its one source: a list, a rectangle cut to the grid, or a flood. */
export function terrainPaintIndices(grid: Grid, op: Op, on: boolean): Indices {
  if (hasOpKey(op, 'cells')) return listedCells(grid, opField(op, 'cells'));
  if (hasOpKey(op, 'rect')) return rectCells(grid, opField(op, 'rect'));
  return filledRegion(grid, opField(op, 'fill'), on);
}
