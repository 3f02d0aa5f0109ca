import { filledCellBit, isCellFilled, terrainSides } from './terrainCells';

/** "connect" joins painted cells to every filled neighbour; "path" only to the cells painted with them. */
export type TerrainPaintMode = 'connect' | 'path';

/**
 * The cells after painting (on) or erasing (off) the listed cells; the input
 * stays as it is and indices outside the grid are ignored. Erasing clears
 * the cell and the neighbours' cuts that faced it. Filling joins each painted
 * cell to its filled neighbours, except that in "path" mode a neighbour that
 * was not painted with it is cut off on both sides; a border toward the grid's
 * edge or an empty cell is never cut. The result does not depend on the order
 * of the listed cells.
 */
export function paintTerrainCells(
  cells: Uint8Array,
  cols: number,
  rows: number,
  indices: Iterable<number>,
  on: boolean,
  mode: TerrainPaintMode = 'connect',
): Uint8Array {
  const out = cells.slice();
  const painted = new Set<number>();
  for (const index of indices) {
    if (Number.isInteger(index) && index >= 0 && index < cols * rows) painted.add(index);
  }
  const neighbourOf = (index: number, dx: number, dy: number): number => {
    const x = (index % cols) + dx;
    const y = Math.floor(index / cols) + dy;
    return x >= 0 && x < cols && y >= 0 && y < rows ? y * cols + x : -1;
  };
  for (const index of painted) {
    if (!on) {
      out[index] = 0;
      for (const { dx, dy, back } of terrainSides) {
        const neighbour = neighbourOf(index, dx, dy);
        if (neighbour >= 0) out[neighbour] &= ~back;
      }
      continue;
    }
    out[index] |= filledCellBit;
    for (const { dx, dy, cut, back } of terrainSides) {
      const neighbour = neighbourOf(index, dx, dy);
      if (neighbour < 0 || !isCellFilled(out[neighbour])) {
        out[index] &= ~cut;
      } else if (mode === 'connect' || painted.has(neighbour)) {
        out[index] &= ~cut;
        out[neighbour] &= ~back;
      } else {
        out[index] |= cut;
        out[neighbour] |= back;
      }
    }
  }
  return out;
}
