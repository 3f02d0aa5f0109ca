import type { PaletteCell } from '../core/document/palette';

/** The grid a drop lands in: its columns and its row count (null: no limit below 256). */
export interface GridBounds {
  cols: number;
  rows: number | null;
}

/**
 * The cells that several dragged slots take when dropped with the pressed
 * slot on `cell`, or null when the drop is not possible. Placed slots keep
 * their offsets from the pressed slot; a selection with tray slots is laid
 * out in its order in reading order from the cell. Every target must lie in
 * the grid and must not hold a slot that stays where it is.
 */
export function multiDropTargets(
  positions: readonly (PaletteCell | null)[],
  moving: readonly number[],
  pressed: number,
  cell: PaletteCell,
  grid: GridBounds,
): PaletteCell[] | null {
  const rows = grid.rows ?? 256;
  const from = positions[pressed] ?? null;
  const allPlaced = from !== null && moving.every((slot) => positions[slot]);
  const targets = moving.map((slot, order) => {
    if (allPlaced) {
      const at = positions[slot] as PaletteCell;
      return { x: at.x + cell.x - from.x, y: at.y + cell.y - from.y };
    }
    const linear = cell.y * grid.cols + cell.x + order;
    return { x: linear % grid.cols, y: Math.floor(linear / grid.cols) };
  });
  const movingSet = new Set(moving);
  const heldBy = new Map<string, number>();
  positions.forEach((at, slot) => {
    if (at && slot > 0) heldBy.set(`${at.x},${at.y}`, slot);
  });
  for (const target of targets) {
    if (target.x < 0 || target.y < 0 || target.x >= grid.cols || target.y >= rows) return null;
    const holder = heldBy.get(`${target.x},${target.y}`);
    if (holder !== undefined && !movingSet.has(holder)) return null;
  }
  return targets;
}
