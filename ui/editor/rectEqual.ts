import type { Rect } from '../core/document/rect';

/** Whether two rectangles, either possibly null, are the same. */
export function rectEqual(a: Rect | null, b: Rect | null): boolean {
  if (a === null || b === null) return a === b;
  return a.x === b.x && a.y === b.y && a.w === b.w && a.h === b.h;
}
