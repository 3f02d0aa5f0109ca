import type { Point } from '../document/point';

/** A pivot smaller than this makes the system singular. */
const singularPivot = 1e-12;

/**
 * The eight coefficients h0 … h7 of the projective map that carries each of
 * the four destination corners to its source corner:
 * u = (h0 x + h1 y + h2) / (h6 x + h7 y + 1), v = (h3 x + h4 y + h5) / (h6 x + h7 y + 1).
 * Null when no such map exists, as for collinear corners. Solved by
 * Gauss-Jordan elimination with partial pivoting.
 */
export function solveHomography(destinations: readonly Point[], sources: readonly Point[]): number[] | null {
  // Eight equations over eight unknowns, each row carrying its right-hand side last.
  const rows: number[][] = [];
  for (let i = 0; i < 4; i++) {
    const { x, y } = destinations[i];
    const { x: u, y: v } = sources[i];
    rows.push([x, y, 1, 0, 0, 0, -x * u, -y * u, u]);
    rows.push([0, 0, 0, x, y, 1, -x * v, -y * v, v]);
  }
  for (let k = 0; k < 8; k++) {
    let pivotRow = k;
    for (let r = k + 1; r < 8; r++) {
      if (Math.abs(rows[r][k]) > Math.abs(rows[pivotRow][k])) pivotRow = r;
    }
    const pivot = rows[pivotRow][k];
    if (!(Math.abs(pivot) >= singularPivot)) return null;
    [rows[k], rows[pivotRow]] = [rows[pivotRow], rows[k]];
    const pivotValues = rows[k];
    for (let c = k; c <= 8; c++) pivotValues[c] /= pivot;
    for (let r = 0; r < 8; r++) {
      const factor = rows[r][k];
      if (r === k || factor === 0) continue;
      for (let c = k; c <= 8; c++) rows[r][c] -= factor * pivotValues[c];
    }
  }
  return rows.map((row) => row[8]);
}
