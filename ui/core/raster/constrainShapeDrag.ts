import type { Point } from '../document/point';

/** Keys held during a shape drag: Shift constrains, Option draws from the centre. */
export interface ShapeDragKeys {
  constrain: boolean;
  fromCenter: boolean;
}

/**
 * The two corners a shape drag from `start` to `end` stands for. Constrained,
 * a line snaps to horizontal, vertical or 45° (whichever axis is more than
 * twice the other wins), and other shapes become squares, a zero delta
 * counting as positive. From the centre, the box reaches as far back from
 * the start as forward.
 */
export function constrainShapeDrag(
  shape: string,
  start: Point,
  end: Point,
  keys: ShapeDragKeys,
): { x0: number; y0: number; x1: number; y1: number } {
  let dx = end.x - start.x;
  let dy = end.y - start.y;
  if (keys.constrain) {
    const size = Math.max(Math.abs(dx), Math.abs(dy));
    if (shape !== 'line') {
      dx = dx < 0 ? -size : size;
      dy = dy < 0 ? -size : size;
    } else if (Math.abs(dx) > 2 * Math.abs(dy)) {
      dy = 0;
    } else if (Math.abs(dy) > 2 * Math.abs(dx)) {
      dx = 0;
    } else {
      dx = Math.sign(dx) * size;
      dy = Math.sign(dy) * size;
    }
  }
  if (keys.fromCenter) return { x0: start.x - dx, y0: start.y - dy, x1: start.x + dx, y1: start.y + dy };
  return { x0: start.x, y0: start.y, x1: start.x + dx, y1: start.y + dy };
}
