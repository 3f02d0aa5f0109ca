import type { Point } from '../core/document/point';
import type { Rect } from '../core/document/rect';
import { sliceHandlePoints, type SliceHandle } from './sliceHandles';

/** How near (canvas pixels, on both axes) the pointer must be to grab a handle of the selected slice. */
export const sliceHandleReach = 7;

/** The rectangle of whole cells spanning two cells, both included. */
export function cellRectBetween(a: Point, b: Point): Rect {
  const x = Math.min(a.x, b.x);
  const y = Math.min(a.y, b.y);
  return { x, y, w: Math.abs(a.x - b.x) + 1, h: Math.abs(a.y - b.y) + 1 };
}

/**
 * The rectangle after dragging one of its handles to a cell: the edges the handle names follow the
 * cell (a right or bottom edge to the cell's far side); an edge dragged past its opposite stops one
 * cell short of it, so the rectangle never turns inside out or empty.
 */
export function resizeCellRect(start: Rect, handle: SliceHandle, cell: Point): Rect {
  let left = start.x;
  let top = start.y;
  let right = start.x + start.w;
  let bottom = start.y + start.h;
  if (handle.includes('w')) left = Math.min(cell.x, right - 1);
  if (handle.includes('e')) right = Math.max(cell.x + 1, left + 1);
  if (handle.startsWith('n')) top = Math.min(cell.y, bottom - 1);
  if (handle.startsWith('s')) bottom = Math.max(cell.y + 1, top + 1);
  return { x: left, y: top, w: right - left, h: bottom - top };
}

/** The handle of a slice within reach of a canvas-pixel point, or null. */
export function sliceHandleAt(slice: Rect, point: Point, pixelSize: number): SliceHandle | null {
  const near = sliceHandlePoints(slice, pixelSize).find(
    (handle) => Math.abs(handle.x - point.x) <= sliceHandleReach && Math.abs(handle.y - point.y) <= sliceHandleReach,
  );
  return near?.handle ?? null;
}

/** The resize cursor of a handle. */
export function sliceHandleCursor(handle: SliceHandle): string {
  if (handle === 'nw' || handle === 'se') return 'nwse-resize';
  if (handle === 'ne' || handle === 'sw') return 'nesw-resize';
  return handle === 'n' || handle === 's' ? 'ns-resize' : 'ew-resize';
}
