import type { Rect } from '../core/document/rect';

export type SliceHandle = 'nw' | 'n' | 'ne' | 'e' | 'se' | 's' | 'sw' | 'w';

/** The eight handles of a slice in canvas pixels: its corners and the middles of its sides. */
export function sliceHandlePoints(slice: Rect, pixelSize: number): { handle: SliceHandle; x: number; y: number }[] {
  const left = slice.x * pixelSize;
  const top = slice.y * pixelSize;
  const right = (slice.x + slice.w) * pixelSize;
  const bottom = (slice.y + slice.h) * pixelSize;
  const middleX = (left + right) / 2;
  const middleY = (top + bottom) / 2;
  return [
    { handle: 'nw', x: left, y: top },
    { handle: 'n', x: middleX, y: top },
    { handle: 'ne', x: right, y: top },
    { handle: 'e', x: right, y: middleY },
    { handle: 'se', x: right, y: bottom },
    { handle: 's', x: middleX, y: bottom },
    { handle: 'sw', x: left, y: bottom },
    { handle: 'w', x: left, y: middleY },
  ];
}
