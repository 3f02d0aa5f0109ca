import type { Point } from '../document/point';
import type { Rect } from '../document/rect';

/** Points for tests, drawn as rows of "#" (listed) and "." over the rectangle. */
export function pointRows(points: readonly Point[], area: Rect): string[] {
  const listed = new Set(points.map((p) => `${p.x},${p.y}`));
  return Array.from({ length: area.h }, (_, row) =>
    Array.from({ length: area.w }, (_, column) => (listed.has(`${area.x + column},${area.y + row}`) ? '#' : '.')).join(
      '',
    ),
  );
}

export function pointPairs(points: readonly Point[]): [number, number][] {
  return points.map((p) => [p.x, p.y]);
}

/** The points inside the rectangle, in their order: what a bounded rasteriser must give. */
export function pointsInside<T extends Point>(points: readonly T[], bounds: Rect): T[] {
  const { x, y, w, h } = bounds;
  return points.filter((p) => p.x >= x && p.x < x + w && p.y >= y && p.y < y + h);
}

/** A repeatable stream of integers in [low, high] for sweeps over many cases. */
export function integerStream(seed: number): (low: number, high: number) => number {
  let state = seed;
  return (low, high) => {
    state = (state * 48271) % 2147483647;
    return low + (state % (high - low + 1));
  };
}
