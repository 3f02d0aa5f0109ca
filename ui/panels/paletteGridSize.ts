import type { PaletteCell } from '../core/document/palette';

/** The largest placed column and row (slot 0 left out); -1 when nothing is placed. */
function largestPlaced(positions: readonly (PaletteCell | null)[]): { x: number; y: number } {
  let x = -1;
  let y = -1;
  positions.forEach((cell, slot) => {
    if (!cell || slot === 0) return;
    x = Math.max(x, cell.x);
    y = Math.max(y, cell.y);
  });
  return { x, y };
}

/** Rows the grid shows: the set row count, else room for one more row below the lowest placed slot (4 to 256). */
export function shownGridRows(positions: readonly (PaletteCell | null)[], rows: number | null): number {
  if (rows !== null) return rows;
  return Math.min(256, Math.max(4, largestPlaced(positions).y + 2));
}

/** The smallest column and row counts that keep every placed slot in the grid. */
export function gridSizeMinimums(positions: readonly (PaletteCell | null)[]): { cols: number; rows: number } {
  const largest = largestPlaced(positions);
  return { cols: Math.max(1, largest.x + 1), rows: Math.max(1, largest.y + 1) };
}
