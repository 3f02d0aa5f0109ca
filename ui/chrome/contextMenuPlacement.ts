import type { ContextMenuAlign } from './contextMenu';

/** How close a menu may come to the window's edges. */
export const menuEdgeMargin = 4;

export interface MenuPlacementInput {
  /** The pointer's window position. */
  x: number;
  y: number;
  /** The menu's measured size. */
  width: number;
  height: number;
  align: ContextMenuAlign;
  windowWidth: number;
  windowHeight: number;
}

/**
 * Where a context menu goes: at the pointer (or ending at it), flipped to the pointer's left or
 * above it when it would run past the window's right or bottom edge, and kept 4 px inside the
 * window in any case.
 */
export function contextMenuPlacement({ x, y, width, height, align, windowWidth, windowHeight }: MenuPlacementInput): {
  left: number;
  top: number;
} {
  let left = align === 'end' ? x - width : x;
  let top = y;
  if (align === 'point' && left + width > windowWidth - menuEdgeMargin) left = x - width;
  if (top + height > windowHeight - menuEdgeMargin) top = y - height;
  left = Math.max(menuEdgeMargin, Math.min(left, windowWidth - width - menuEdgeMargin));
  top = Math.max(menuEdgeMargin, Math.min(top, windowHeight - height - menuEdgeMargin));
  return { left, top };
}
