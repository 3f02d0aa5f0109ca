/** A box in window coordinates. */
export interface PlacementBox {
  left: number;
  top: number;
  right: number;
  bottom: number;
}

/**
 * Where a popover anchored at an element goes: 4 px below the anchor, or
 * above it when it would come within 8 px of the window's bottom; its right
 * edge on the anchor's, kept 8 px inside the window.
 */
export function anchoredPlacement(
  anchor: PlacementBox,
  size: { width: number; height: number },
  view: { width: number; height: number },
): { left: number; top: number } {
  let top = anchor.bottom + 4;
  if (top + size.height > view.height - 8) top = anchor.top - 4 - size.height;
  const left = Math.min(Math.max(anchor.right - size.width, 8), view.width - size.width - 8);
  return { left, top: Math.max(top, 8) };
}
