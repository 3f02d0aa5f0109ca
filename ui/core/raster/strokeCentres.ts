import type { Point } from '../document/point';
import type { Rect } from '../document/rect';
import { forEachLinePixel } from './linePixels';

/**
 * Calls visit for every point a stroke stamps its brush at, in stroke order:
 * the first point, then every pixel of the line to each next point but the
 * line's first, which is the previous point, stamped already. A pixel the
 * stroke passes again is visited again. Only points inside `reach` are
 * visited, and the lines are walked only where they cross it.
 */
export function forEachStrokeCentre(
  points: readonly Point[],
  reach: Rect,
  visit: (x: number, y: number) => void,
): void {
  if (points.length === 0) return;
  const first = points[0];
  if (first.x >= reach.x && first.x < reach.x + reach.w && first.y >= reach.y && first.y < reach.y + reach.h) {
    visit(first.x, first.y);
  }
  for (let i = 1; i < points.length; i++) {
    const from = points[i - 1];
    const to = points[i];
    forEachLinePixel(from.x, from.y, to.x, to.y, reach, (x, y) => {
      if (x !== from.x || y !== from.y) visit(x, y);
    });
  }
}
