import type { PlacementBox } from '../panels/anchoredPlacement';

interface Size {
  width: number;
  height: number;
}

const clamp = (value: number, low: number, high: number) => Math.min(Math.max(value, low), high);

/**
 * Where the outline popover goes for its badge: right edge on the badge's,
 * 4 px below it, or above it when it would pass 6 px from the window's
 * bottom; then kept 6 px inside the window.
 */
export function outlinePopoverPlacement(anchor: PlacementBox, size: Size, view: Size): { left: number; top: number } {
  let top = anchor.bottom + 4;
  if (top + size.height > view.height - 6) top = anchor.top - size.height - 4;
  return {
    left: clamp(anchor.right - size.width, 6, view.width - size.width - 6),
    top: clamp(top, 6, view.height - size.height - 6),
  };
}
