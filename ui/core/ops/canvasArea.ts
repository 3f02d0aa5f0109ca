import type { Rect } from '../document/rect';

/** A rectangle inside a canvas `width` pixels wide, whose buffers hold one byte per pixel, row by row. */
export interface CanvasArea {
  width: number;
  rect: Rect;
}

/** Copies the pixels inside the area from one canvas buffer into another of the same size. */
export function copyArea(from: Uint8Array, into: Uint8Array, area: CanvasArea): void {
  const { width, rect } = area;
  if (rect.x === 0 && rect.w === width) {
    into.set(from.subarray(rect.y * width, (rect.y + rect.h) * width), rect.y * width);
    return;
  }
  for (let y = rect.y; y < rect.y + rect.h; y++) {
    const start = y * width + rect.x;
    into.set(from.subarray(start, start + rect.w), start);
  }
}
