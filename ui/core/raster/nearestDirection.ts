import type { Point } from '../document/point';
import { roundHalfUp } from './roundHalfUp';

/** The angle in radians between two non-zero vectors. */
export function angleBetween(a: Point, b: Point): number {
  return Math.atan2(Math.abs(a.x * b.y - a.y * b.x), a.x * b.x + a.y * b.y);
}

/** The index of the direction nearest in angle to v, the first on equal angles; −1 for none. */
export function nearestDirectionIndex(v: Point, directions: readonly Point[]): number {
  let best = -1;
  let bestAngle = Infinity;
  directions.forEach((direction, index) => {
    const angle = angleBetween(v, direction);
    if (angle < bestAngle) {
      best = index;
      bestAngle = angle;
    }
  });
  return best;
}

/**
 * The end of a line snapped onto `direction`: the start moved by the whole
 * number of steps nearest to the projection of v, at least one.
 */
export function snappedEnd(from: Point, v: Point, direction: Point): Point {
  const steps = Math.max(
    1,
    roundHalfUp((v.x * direction.x + v.y * direction.y) / (direction.x ** 2 + direction.y ** 2)),
  );
  return { x: from.x + steps * direction.x, y: from.y + steps * direction.y };
}
