/**
 * Where in each of a run of canvas rows something was written: row `top + r`
 * from column `left[r]` to `right[r]`, both included; a row with `left[r]`
 * past `right[r]` was not written. A long thin stroke writes a narrow piece
 * of each row of a large rectangle.
 */
export interface RowExtents {
  top: number;
  left: Int32Array;
  right: Int32Array;
}

/** Extents of the `count` rows from `top`, none written yet. */
export function emptyRowExtents(top: number, count: number): RowExtents {
  return { top, left: new Int32Array(count).fill(0x7fffffff), right: new Int32Array(count).fill(-1) };
}

/** Notes a write of row `y` from column `from` to `to`; rows outside the extents are not noted. */
export function noteRowWrite(extents: RowExtents, y: number, from: number, to: number): void {
  const r = y - extents.top;
  if (r < 0 || r >= extents.left.length) return;
  if (from < extents.left[r]) extents.left[r] = from;
  if (to > extents.right[r]) extents.right[r] = to;
}
