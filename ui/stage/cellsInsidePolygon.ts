import type { Point } from '../core/document/point';
import { pixelKey, type SelectionSet } from '../core/document/selectionSet';

/**
 * The cells of a W × H canvas whose centres ((x + 0.5)·P, (y + 0.5)·P) lie inside the polygon
 * (canvas pixels), by the even-odd rule. Each row is crossed once at its centre line, so the work
 * follows the polygon's height and its edges, never the whole canvas. Fewer than three points
 * enclose nothing; a centre on the outline counts on its left and top edges only.
 */
export function cellsInsidePolygon(points: readonly Point[], pixelSize: number, width: number, height: number): SelectionSet {
  const cells: SelectionSet = new Set();
  if (points.length < 3) return cells;
  let top = Number.POSITIVE_INFINITY;
  let bottom = Number.NEGATIVE_INFINITY;
  for (const { y } of points) {
    top = Math.min(top, y);
    bottom = Math.max(bottom, y);
  }
  const firstRow = Math.max(0, Math.floor(top / pixelSize - 0.5));
  const lastRow = Math.min(height - 1, Math.ceil(bottom / pixelSize));
  const crossings: number[] = [];
  for (let row = firstRow; row <= lastRow; row++) {
    const sample = (row + 0.5) * pixelSize;
    crossings.length = 0;
    for (let i = 0; i < points.length; i++) {
      const a = points[i];
      const b = points[(i + 1) % points.length];
      // Half-open on y, so a vertex on the sample line is counted once.
      if (a.y <= sample === b.y <= sample) continue;
      crossings.push(a.x + ((sample - a.y) * (b.x - a.x)) / (b.y - a.y));
    }
    crossings.sort((p, q) => p - q);
    for (let i = 0; i + 1 < crossings.length; i += 2) {
      // Columns whose centre lies from the left crossing up to, not at, the right one: a centre on
      // the outline belongs to the cells on its left and top edges only, as rows do above.
      const from = Math.max(0, Math.ceil(crossings[i] / pixelSize - 0.5));
      const to = Math.min(width - 1, Math.ceil(crossings[i + 1] / pixelSize - 0.5) - 1);
      for (let column = from; column <= to; column++) cells.add(pixelKey(column, row));
    }
  }
  return cells;
}

/** The polygon through the centres of the given cells, in canvas pixels. */
export function cellCentresPolygon(cells: readonly Point[], pixelSize: number): Point[] {
  return cells.map((cell) => ({ x: (cell.x + 0.5) * pixelSize, y: (cell.y + 0.5) * pixelSize }));
}
