import type { Rect } from '../document/rect';
import type { RowExtents } from '../raster/rowExtents';

/**
 * A rectangle inside a canvas `width` pixels wide, whose buffers hold one
 * byte per pixel, row by row; with `rows`, only the written piece of each of
 * its rows (rows the extents do not cover are left out).
 */
export interface CanvasArea {
  width: number;
  rect: Rect;
  rows?: RowExtents;
}

/** Calls visit with the buffer indices where each row of the area begins and ends (excluded), top to bottom. */
export function forEachAreaRow(area: CanvasArea, visit: (start: number, end: number) => void): void {
  const { width, rect, rows } = area;
  if (!rows && rect.x === 0 && rect.w === width) {
    visit(rect.y * width, (rect.y + rect.h) * width);
    return;
  }
  for (let y = rect.y; y < rect.y + rect.h; y++) {
    let left = rect.x;
    let right = rect.x + rect.w - 1;
    if (rows) {
      const r = y - rows.top;
      if (r < 0 || r >= rows.left.length) continue;
      left = Math.max(left, rows.left[r]);
      right = Math.min(right, rows.right[r]);
    }
    if (left <= right) visit(y * width + left, y * width + right + 1);
  }
}

/** Copies the pixels inside the area from one canvas buffer into another of the same size. */
export function copyArea(from: Uint8Array, into: Uint8Array, area: CanvasArea): void {
  forEachAreaRow(area, (start, end) => into.set(from.subarray(start, end), start));
}
