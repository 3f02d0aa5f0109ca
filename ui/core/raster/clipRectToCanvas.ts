import type { Rect } from '../document/rect';

/** The part of the rectangle that lies on a canvas of that size, or null when no pixel of it does. */
export function clipRectToCanvas(rect: Rect, width: number, height: number): Rect | null {
  const left = Math.max(0, rect.x);
  const top = Math.max(0, rect.y);
  const right = Math.min(width, rect.x + rect.w);
  const bottom = Math.min(height, rect.y + rect.h);
  if (right <= left || bottom <= top) return null;
  return { x: left, y: top, w: right - left, h: bottom - top };
}
