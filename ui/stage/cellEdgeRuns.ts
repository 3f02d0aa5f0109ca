import type { Rect } from '../core/document/rect';

/**
 * The outer edges of a set of cells, joined into runs: each run is three numbers — the grid line it
 * lies on (a row boundary for top and bottom edges, a column boundary for left and right ones) and
 * the cells where it starts and ends along that line.
 */
export interface CellEdgeRuns {
  /** Edges on a cell's upper side whose neighbour above is not in the set; line = the cell's row. */
  top: number[];
  /** Lower sides; line = the row below the cell. */
  bottom: number[];
  /** Left sides; line = the cell's column. */
  left: number[];
  /** Right sides; line = the column right of the cell. */
  right: number[];
}

/**
 * The outer edges of the cells set in a mask of `width` columns, looked for within `bounds` (which
 * must hold every set cell). Neighbouring sides on one line become one run, so a selection's
 * outline costs what its border is long in runs rather than in cells.
 */
export function cellEdgeRuns(mask: Uint8Array, width: number, bounds: Rect): CellEdgeRuns {
  const runs: CellEdgeRuns = { top: [], bottom: [], left: [], right: [] };
  const height = mask.length / width;
  const at = (x: number, y: number) => x >= 0 && y >= 0 && x < width && y < height && mask[y * width + x] !== 0;
  const { x: left, y: top, w, h } = bounds;
  const right = left + w;
  const bottom = top + h;
  for (let y = top; y < bottom; y++) {
    scanLine(left, right, (x) => at(x, y) && !at(x, y - 1), y, runs.top);
    scanLine(left, right, (x) => at(x, y) && !at(x, y + 1), y + 1, runs.bottom);
  }
  for (let x = left; x < right; x++) {
    scanLine(top, bottom, (y) => at(x, y) && !at(x - 1, y), x, runs.left);
    scanLine(top, bottom, (y) => at(x, y) && !at(x + 1, y), x + 1, runs.right);
  }
  return runs;
}

/** Appends [line, start, end] for every run of positions from..to − 1 where `edge` holds. */
function scanLine(from: number, to: number, edge: (position: number) => boolean, line: number, out: number[]): void {
  let start = -1;
  for (let position = from; position <= to; position++) {
    const on = position < to && edge(position);
    if (on && start < 0) start = position;
    else if (!on && start >= 0) {
      out.push(line, start, position);
      start = -1;
    }
  }
}
