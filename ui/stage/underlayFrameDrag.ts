/** A rectangle in document pixels; fractions allowed. */
export interface FrameRect {
  x: number;
  y: number;
  w: number;
  h: number;
}

export type FrameCorner = 'nw' | 'ne' | 'se' | 'sw';

/**
 * The rectangle after a corner moved by (a, b) document pixels: the opposite corner stays, the
 * aspect ratio never changes, and it never shrinks below one pixel on its longer side (so it
 * never flips).
 */
export function dragFrameCorner(rect: FrameRect, corner: FrameCorner, a: number, b: number): FrameRect {
  const sx = corner.includes('e') ? 1 : -1;
  const sy = corner.includes('s') ? 1 : -1;
  const raw = Math.abs(a) >= Math.abs(b) ? (rect.w + sx * a) / rect.w : (rect.h + sy * b) / rect.h;
  const factor = Math.max(raw, 1 / Math.max(rect.w, rect.h));
  const w = rect.w * factor;
  const h = rect.h * factor;
  return {
    x: sx > 0 ? rect.x : rect.x + rect.w - w,
    y: sy > 0 ? rect.y : rect.y + rect.h - h,
    w,
    h,
  };
}
