import type { Point } from '../document/point';
import type { Rect } from '../document/rect';
import type { BrushSpec } from './brushDefinition';
import { brushStamp, type StampOffset } from './brushStamp';
import { DistinctPoints } from './distinctPoints';
import { linePixels } from './linePixels';

/** A pixel a stroke paints; custom "colors" brushes give it the colour of the last stamp that covered it. */
export interface StrokePixel extends Point {
  color?: string;
}

/** The stroke points whose stamp can reach the bounds: the bounds grown by the stamp's reach. */
function stampReach(stamp: readonly StampOffset[], bounds: Rect): Rect {
  const xs = stamp.map((o) => o.x);
  const ys = stamp.map((o) => o.y);
  const [minX, maxX, minY, maxY] = [Math.min(...xs), Math.max(...xs), Math.min(...ys), Math.max(...ys)];
  return { x: bounds.x - maxX, y: bounds.y - maxY, w: bounds.w + maxX - minX, h: bounds.h + maxY - minY };
}

/**
 * The pixels the brush paints along the points: a stamp at the first point,
 * then at every pixel of the line to each next point. Each position is
 * listed once, where it was first painted; a later stamp's colour replaces
 * an earlier one's. With `bounds` only the pixels inside them, in the same
 * order, and the lines are walked only where a stamp can reach the bounds.
 */
export function strokePixels(points: readonly Point[], brush: BrushSpec, bounds?: Rect): StrokePixel[] {
  const stamp = brushStamp(brush);
  if (stamp.length === 0 || points.length === 0) return [];
  const reach = bounds && stampReach(stamp, bounds);
  const painted = new DistinctPoints<StrokePixel>();
  const stampAt = (px: number, py: number) => {
    for (const offset of stamp) {
      const x = px + offset.x;
      const y = py + offset.y;
      if (bounds && (x < bounds.x || x >= bounds.x + bounds.w || y < bounds.y || y >= bounds.y + bounds.h)) continue;
      const place = painted.indexOf(x, y);
      if (place < 0) painted.add(offset.color === undefined ? { x, y } : { x, y, color: offset.color });
      else if (offset.color !== undefined) painted.items[place].color = offset.color;
    }
  };
  stampAt(points[0].x, points[0].y);
  for (let i = 1; i < points.length; i++) {
    const from = points[i - 1];
    const to = points[i];
    for (const p of linePixels(from.x, from.y, to.x, to.y, reach)) {
      // The line's first pixel is the previous point, stamped already.
      if (p.x !== from.x || p.y !== from.y) stampAt(p.x, p.y);
    }
  }
  return painted.items;
}
