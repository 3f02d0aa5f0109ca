import type { Point } from '../document/point';
import type { Rect } from '../document/rect';
import { boxWithinBounds, rangeContains } from './pixelRange';

/**
 * The box from (x0, y0) to (x1, y1), corners in any order. Filled: every
 * pixel row by row. Outline: each column's top and bottom pixel from left to
 * right, then each inner row's left and right pixel from top to bottom, so a
 * box one pixel high or wide is a single line, never doubled. With `bounds`
 * only the pixels inside them, in the same order, for work that the bounds
 * limit.
 */
export function rectPixels(x0: number, y0: number, x1: number, y1: number, filled: boolean, bounds?: Rect): Point[] {
  const box = boxWithinBounds(x0, y0, x1, y1);
  const visible = boxWithinBounds(x0, y0, x1, y1, bounds);
  if (!box || !visible) return [];
  const points: Point[] = [];
  if (filled) {
    for (let y = visible.top; y <= visible.bottom; y++) {
      for (let x = visible.left; x <= visible.right; x++) points.push({ x, y });
    }
    return points;
  }
  const add = (x: number, y: number) => {
    if (rangeContains(visible, x, y)) points.push({ x, y });
  };
  for (let x = visible.left; x <= visible.right; x++) {
    add(x, box.top);
    if (box.bottom !== box.top) add(x, box.bottom);
  }
  for (let y = Math.max(box.top + 1, visible.top); y <= Math.min(box.bottom - 1, visible.bottom); y++) {
    add(box.left, y);
    if (box.right !== box.left) add(box.right, y);
  }
  return points;
}
