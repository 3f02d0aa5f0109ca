import { bresenhamCells } from '../document/bresenhamCells';
import type { Point } from '../document/point';
import type { Rect } from '../document/rect';
import type { BrushSpec } from './brushDefinition';
import { brushStamp } from './brushStamp';
import type { StrokePixel } from './strokePixels';

/** Strokes for tests: a plain model of the stroke and random brushes and paths to hold the fast one to it. */

/**
 * The stroke as plainly as it can be written: the brush stamped at the first
 * point and then at every pixel of the line to each next point, in order; a
 * position keeps the place where it was first painted and takes the colour
 * of the last stamp that covered it. Unbounded, and slow on long strokes.
 */
export function plainStrokePixels(points: readonly Point[], brush: BrushSpec): StrokePixel[] {
  const stamp = brushStamp(brush);
  const painted: StrokePixel[] = [];
  const places = new Map<string, number>();
  const stampAt = (centre: Point) => {
    for (const offset of stamp) {
      const x = centre.x + offset.x;
      const y = centre.y + offset.y;
      const key = `${x},${y}`;
      const place = places.get(key);
      if (place === undefined) {
        places.set(key, painted.length);
        painted.push(offset.color === undefined ? { x, y } : { x, y, color: offset.color });
      } else if (offset.color !== undefined) {
        painted[place].color = offset.color;
      }
    }
  };
  if (stamp.length === 0 || points.length === 0) return [];
  stampAt(points[0]);
  for (let i = 1; i < points.length; i++) {
    const line = bresenhamCells(points[i - 1].x, points[i - 1].y, points[i].x, points[i].y);
    for (const centre of line.slice(1)) stampAt(centre);
  }
  return painted;
}

type Next = (low: number, high: number) => number;

const cellColours = ['#ff0000', '#00ff00', '#0000ff', 'transparent', '#123456', '#abcdef', '#fedcba'];

/** Round and square brushes of every small size, some large ones up to the largest, and custom brushes of both modes. */
export function randomBrush(next: Next): BrushSpec {
  const kind = next(0, 5);
  if (kind < 2) {
    const large = next(0, 4) === 0;
    return { kind: 'round', size: large ? (next(0, 3) === 0 ? 64 : next(14, 24)) : next(1, 9) };
  }
  if (kind === 2) return { kind: 'square', size: next(1, 7) };
  const w = next(1, 6);
  const h = next(1, 6);
  const cells = Array.from({ length: w * h }, (): string | null =>
    next(0, 3) === 0 ? null : cellColours[next(0, cellColours.length - 1)],
  );
  if (!cells.some((cell) => cell !== null)) cells[next(0, cells.length - 1)] = '#ff0000';
  return { kind: 'custom', w, h, cells, mode: kind === 5 ? 'mask' : 'colors' };
}

/** One to six points inside the area, now and then repeating the last one or doubling back. */
export function randomPath(next: Next, area: Rect): Point[] {
  const points: Point[] = [];
  const count = next(1, 6);
  for (let i = 0; i < count; i++) {
    const back = i >= 2 && next(0, 4) === 0;
    const still = i >= 1 && next(0, 6) === 0;
    const fresh = () => ({ x: next(area.x, area.x + area.w - 1), y: next(area.y, area.y + area.h - 1) });
    points.push(back ? { ...points[i - 2] } : still ? { ...points[i - 1] } : fresh());
  }
  return points;
}
