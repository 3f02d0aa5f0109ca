import type { Point } from '../document/point';
import type { Rect } from '../document/rect';
import { DistinctPoints } from './distinctPoints';
import { linePixels } from './linePixels';

interface Edge {
  from: Point;
  to: Point;
  /** The rows whose sample line (row + 0.5) the edge reaches, ends included. */
  firstRow: number;
  lastRow: number;
}

/** The non-horizontal edges of the closed outline, the last point joining the first. */
function slopedEdges(points: readonly Point[]): Edge[] {
  const edges: Edge[] = [];
  points.forEach((from, i) => {
    const to = points[(i + 1) % points.length];
    if (from.y === to.y) return;
    const low = Math.min(from.y, to.y);
    const high = Math.max(from.y, to.y);
    edges.push({ from, to, firstRow: Math.ceil(low - 0.5), lastRow: Math.floor(high - 0.5) });
  });
  return edges;
}

/**
 * Even-odd fill: each row is sampled at its centre line, every edge that
 * reaches that line contributes a crossing, and the crossings taken in
 * sorted pairs span the pixels whose centres lie between them.
 */
function fillRows(points: readonly Point[], add: (x: number, y: number) => void, bounds?: Rect): void {
  const edges = slopedEdges(points).sort((p, q) => p.firstRow - q.firstRow);
  // A loop rather than Math.min(...ys): long point lists would overflow the argument stack.
  let firstRow = Number.POSITIVE_INFINITY;
  let lastRow = Number.NEGATIVE_INFINITY;
  for (const { y } of points) {
    firstRow = Math.min(firstRow, y);
    lastRow = Math.max(lastRow, y);
  }
  let firstColumn = Number.NEGATIVE_INFINITY;
  let lastColumn = Number.POSITIVE_INFINITY;
  if (bounds) {
    firstRow = Math.max(firstRow, Math.ceil(bounds.y));
    lastRow = Math.min(lastRow, Math.ceil(bounds.y + bounds.h) - 1);
    firstColumn = Math.ceil(bounds.x);
    lastColumn = Math.ceil(bounds.x + bounds.w) - 1;
  }
  let active: Edge[] = [];
  let next = 0;
  for (let row = firstRow; row <= lastRow; row++) {
    while (next < edges.length && edges[next].firstRow <= row) active.push(edges[next++]);
    active = active.filter((edge) => edge.lastRow >= row);
    if (active.length < 2) continue;
    const sample = row + 0.5;
    const crossings = active
      .map(({ from, to }) => from.x + ((sample - from.y) * (to.x - from.x)) / (to.y - from.y))
      .sort((p, q) => p - q);
    for (let i = 0; i + 1 < crossings.length; i += 2) {
      // Adding 0 turns the −0 of Math.ceil(−0.4) into 0.
      const from = Math.max(Math.ceil(crossings[i] - 0.5) + 0, firstColumn);
      const to = Math.min(Math.floor(crossings[i + 1] - 0.5), lastColumn);
      for (let x = from; x <= to; x++) add(x, row);
    }
  }
}

/**
 * The pixels of one closed polygon through the points, duplicates dropped:
 * the even-odd fill row by row when `filled` (three points or more), then the
 * outline, which is always drawn (two points are just their segment). With
 * `bounds` only the pixels inside them, in the same order, for work that the
 * bounds limit rather than the polygon.
 */
export function polygonPixels(points: readonly Point[], filled = false, bounds?: Rect): Point[] {
  const result = new DistinctPoints();
  const inside = (x: number, y: number) =>
    !bounds || (x >= bounds.x && x < bounds.x + bounds.w && y >= bounds.y && y < bounds.y + bounds.h);
  const add = (x: number, y: number) => {
    if (inside(x, y)) result.add({ x, y });
  };
  if (points.length === 1) add(points[0].x, points[0].y);
  if (points.length < 2) return result.items;
  if (filled && points.length >= 3) fillRows(points, add, bounds);
  const segments = points.length === 2 ? 1 : points.length;
  for (let i = 0; i < segments; i++) {
    const from = points[i];
    const to = points[(i + 1) % points.length];
    for (const p of linePixels(from.x, from.y, to.x, to.y, bounds)) result.add(p);
  }
  return result.items;
}
