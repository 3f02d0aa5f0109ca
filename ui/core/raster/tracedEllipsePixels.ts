import type { Point } from '../document/point';
import { type PixelRange, rangeContains } from './pixelRange';
import { DistinctPoints } from './distinctPoints';
import { traceEllipseOutline } from './traceEllipseOutline';

/**
 * The pixels of the ellipse inscribed in `box` (at least two pixels each
 * way, sides up to maxTracedEllipseSide) that lie in `visible`, by running
 * the integer algorithm over the whole outline: outline pixels once each in
 * drawing order, or filled rows in the order the outline reaches them.
 */
export function tracedEllipsePixels(box: PixelRange, visible: PixelRange, filled: boolean): Point[] {
  if (!filled) {
    const outline = new DistinctPoints();
    traceEllipseOutline(box.left, box.top, box.right, box.bottom, (x, y) => {
      if (rangeContains(visible, x, y)) outline.add({ x, y });
    });
    return outline.items;
  }
  // Map keeps rows in the order the outline first reaches them.
  const spans = new Map<number, { from: number; to: number }>();
  traceEllipseOutline(box.left, box.top, box.right, box.bottom, (x, y) => {
    if (!rangeContains(box, x, y)) return;
    const span = spans.get(y);
    if (!span) spans.set(y, { from: x, to: x });
    else {
      span.from = Math.min(span.from, x);
      span.to = Math.max(span.to, x);
    }
  });
  const points: Point[] = [];
  for (const [y, span] of spans) {
    if (y < visible.top || y > visible.bottom) continue;
    for (let x = Math.max(span.from, visible.left); x <= Math.min(span.to, visible.right); x++) points.push({ x, y });
  }
  return points;
}

