import type { Rect } from '../document/rect';

/** Inclusive pixel columns and rows, as used by the rasterisers. */
export interface PixelRange {
  left: number;
  top: number;
  right: number;
  bottom: number;
}

/**
 * The columns and rows of the box from (x0, y0) to (x1, y1), corners in any
 * order, cut down to the bounds when there are some; null when nothing is left.
 */
export function boxWithinBounds(x0: number, y0: number, x1: number, y1: number, bounds?: Rect): PixelRange | null {
  let left = Math.min(x0, x1);
  let top = Math.min(y0, y1);
  let right = Math.max(x0, x1);
  let bottom = Math.max(y0, y1);
  if (bounds) {
    left = Math.max(left, Math.ceil(bounds.x));
    top = Math.max(top, Math.ceil(bounds.y));
    right = Math.min(right, Math.ceil(bounds.x + bounds.w) - 1);
    bottom = Math.min(bottom, Math.ceil(bounds.y + bounds.h) - 1);
  }
  return left <= right && top <= bottom ? { left, top, right, bottom } : null;
}

export function rangeContains(range: PixelRange, x: number, y: number): boolean {
  return x >= range.left && x <= range.right && y >= range.top && y <= range.bottom;
}
