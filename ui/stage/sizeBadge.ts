import type { Rect } from '../core/document/rect';
import type { FloatingPixels } from '../editor/pixelBlocks';

/** A signed whole number with its sign always shown: "+0", "+2", "-3". */
function signed(value: number): string {
  return value < 0 ? `${value}` : `+${value}`;
}

/**
 * The badge's text: the size "w×h", and for lifted or copied pixels how far they moved from where
 * they came from, "dx,dy".
 */
export function sizeBadgeLabel(size: { w: number; h: number }, offset: { dx: number; dy: number } | null): {
  size: string;
  offset: string | null;
} {
  return {
    size: `${size.w}\u00d7${size.h}`,
    offset: offset ? `${signed(offset.dx)},${signed(offset.dy)}` : null,
  };
}

/**
 * What the badge labels: nothing while a transform is open, else the selection drag, else the
 * floating pixels (`floating` set: the badge goes with them rather than fading after them).
 */
export function sizeBadgeRect(
  transformOpen: boolean,
  dragBounds: Rect | null,
  floating: FloatingPixels | null,
): { rect: Rect; label: ReturnType<typeof sizeBadgeLabel>; floating: boolean } | null {
  if (transformOpen) return null;
  if (dragBounds) return { rect: dragBounds, label: sizeBadgeLabel(dragBounds, null), floating: false };
  if (!floating) return null;
  const rect = { x: floating.x, y: floating.y, w: floating.width, h: floating.height };
  const hasOrigin = floating.originX !== undefined && floating.originY !== undefined;
  const offset = hasOrigin ? { dx: floating.x - floating.originX!, dy: floating.y - floating.originY! } : null;
  return { rect, label: sizeBadgeLabel(rect, offset), floating: true };
}

/** A box on the screen. */
export interface ScreenBox {
  left: number;
  top: number;
  right: number;
  bottom: number;
}

const badgeGap = 8;

/**
 * Where the badge goes (its top-left, in the same coordinates as the boxes): below the anchor and
 * right-aligned with it; above when it would overflow the bottom and fits above; aligned with the
 * anchor's left edge when right alignment would overflow the right side and left alignment fits.
 */
export function badgePlacement(
  anchor: ScreenBox,
  badge: { width: number; height: number },
  visible: ScreenBox | null,
): { left: number; top: number } {
  let top = anchor.bottom + badgeGap;
  let left = anchor.right - badge.width;
  if (visible) {
    const above = anchor.top - badgeGap - badge.height;
    if (top + badge.height > visible.bottom && above >= visible.top) top = above;
    if (anchor.right > visible.right && anchor.left + badge.width <= visible.right) left = anchor.left;
  }
  return { left, top };
}
