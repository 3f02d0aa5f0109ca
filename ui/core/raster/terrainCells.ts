/*
 * A terrain's cells: one byte per cell, row by row. Bit 0 marks a filled
 * cell; bits 1 to 4 cut its border toward north, east, south and west, so
 * that neighbouring filled cells can stay apart.
 */

export const filledCellBit = 1;
/** The four cut bits together. */
export const cellCutBits = 30;

export type TerrainSideName = 'N' | 'E' | 'S' | 'W';

export interface TerrainSide {
  name: TerrainSideName;
  dx: number;
  dy: number;
  /** This cell's cut bit toward the side. */
  cut: number;
  /** The neighbour's cut bit for the same border. */
  back: number;
}

/** The sides in the order painting visits them. */
export const terrainSides: readonly TerrainSide[] = [
  { name: 'N', dx: 0, dy: -1, cut: 2, back: 8 },
  { name: 'E', dx: 1, dy: 0, cut: 4, back: 16 },
  { name: 'S', dx: 0, dy: 1, cut: 8, back: 2 },
  { name: 'W', dx: -1, dy: 0, cut: 16, back: 4 },
];

export function isCellFilled(cell: number): boolean {
  return (cell & filledCellBit) !== 0;
}

export function countFilledCells(cells: Uint8Array | null | undefined): number {
  if (!cells) return 0;
  let count = 0;
  for (const cell of cells) if (isCellFilled(cell)) count++;
  return count;
}

/** Every filled cell with cut bits, row by row, with those bits. */
export function terrainCuts(cells: Uint8Array, cols: number, rows: number): { x: number; y: number; cut: number }[] {
  const cuts: { x: number; y: number; cut: number }[] = [];
  for (let y = 0; y < rows; y++) {
    for (let x = 0; x < cols; x++) {
      const cell = cells[y * cols + x] ?? 0;
      if (isCellFilled(cell) && (cell & cellCutBits) !== 0) cuts.push({ x, y, cut: cell & cellCutBits });
    }
  }
  return cuts;
}

/**
 * An empty grid of the new size holding the old grid's top-left part, cut
 * bits and all; left empty when the old cells do not match their size.
 */
export function resizeTerrainCells(
  cells: Uint8Array,
  from: { cols: number; rows: number },
  to: { cols: number; rows: number },
): Uint8Array {
  const resized = new Uint8Array(to.cols * to.rows);
  if (cells.length !== from.cols * from.rows) return resized;
  const cols = Math.min(from.cols, to.cols);
  const rows = Math.min(from.rows, to.rows);
  for (let y = 0; y < rows; y++) {
    resized.set(cells.subarray(y * from.cols, y * from.cols + cols), y * to.cols);
  }
  return resized;
}
