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
  // A stroke that passes a position again paints no new pixel there, so each
  // position is stamped once; only the colours need the order of the last passes.
  const centres = new DistinctPoints();
  const lastPass: number[] = [];
  let pass = 0;
  const visit = (x: number, y: number) => {
    centres.add({ x, y });
    lastPass[centres.indexOf(x, y)] = pass++;
  };
  visit(points[0].x, points[0].y);
  for (let i = 1; i < points.length; i++) {
    const from = points[i - 1];
    const to = points[i];
    for (const p of linePixels(from.x, from.y, to.x, to.y, reach)) {
      // The line's first pixel is the previous point, visited already.
      if (p.x !== from.x || p.y !== from.y) visit(p.x, p.y);
    }
  }
  const painted = new DistinctPoints<StrokePixel>();
  const stampAt = (centre: Point, paint: (x: number, y: number, offset: StampOffset) => void) => {
    for (const offset of stamp) {
      const x = centre.x + offset.x;
      const y = centre.y + offset.y;
      if (bounds && (x < bounds.x || x >= bounds.x + bounds.w || y < bounds.y || y >= bounds.y + bounds.h)) continue;
      paint(x, y, offset);
    }
  };
  for (const centre of centres.items) stampAt(centre, (x, y) => painted.add({ x, y }));
  if (stamp.some((offset) => offset.color !== undefined)) {
    // A pixel shows the colour of the last stamp that covered it.
    const byLastPass = centres.items.map((_, place) => place).sort((a, b) => lastPass[a] - lastPass[b]);
    for (const place of byLastPass) {
      stampAt(centres.items[place], (x, y, offset) => {
        if (offset.color !== undefined) painted.items[painted.indexOf(x, y)].color = offset.color;
      });
    }
  }
  return painted.items;
}
