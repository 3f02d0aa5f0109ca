import type { Point } from './point';

/**
 * Calls visit for each integer point of the line from (x0, y0) to (x1, y1),
 * both ends included, in order, allocating nothing.
 */
export function forEachBresenhamCell(
  x0: number,
  y0: number,
  x1: number,
  y1: number,
  visit: (x: number, y: number) => void,
): void {
  const dx = Math.abs(x1 - x0);
  const dy = -Math.abs(y1 - y0);
  const sx = x0 < x1 ? 1 : -1;
  const sy = y0 < y1 ? 1 : -1;
  let error = dx + dy;
  let x = x0;
  let y = y0;
  // An integer line never needs more steps than this; the bound keeps a
  // fractional end from looping forever. A non-finite end has no cells.
  const limit = dx - dy + 1;
  if (!Number.isFinite(limit)) return;
  for (let step = 0; step <= limit; step++) {
    visit(x, y);
    if (x === x1 && y === y1) break;
    const doubled = 2 * error;
    if (doubled >= dy) {
      error += dy;
      x += sx;
    }
    if (doubled <= dx) {
      error += dx;
      y += sy;
    }
  }
}

/** The integer points of the line from (x0, y0) to (x1, y1), both ends included. */
export function bresenhamCells(x0: number, y0: number, x1: number, y1: number): Point[] {
  const cells: Point[] = [];
  forEachBresenhamCell(x0, y0, x1, y1, (x, y) => cells.push({ x, y }));
  return cells;
}
