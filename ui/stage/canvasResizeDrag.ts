/** The new canvas rectangle in cells, relative to the current canvas; may reach outside it. */
export interface CanvasResizeDraft {
  x0: number;
  y0: number;
  x1: number;
  y1: number;
}

/** A handle of the resize frame, by the edges it moves. */
export type ResizeHandle = 'nw' | 'n' | 'ne' | 'e' | 'se' | 's' | 'sw' | 'w';

export const resizeHandles: readonly ResizeHandle[] = ['nw', 'n', 'ne', 'e', 'se', 's', 'sw', 'w'];

const largestSide = 200;
const snapStep = 8;

/** The size kept between 1 and the largest side, or snapped to eights first with Shift. */
function fitSize(size: number, snap: boolean): number {
  const snapped = snap ? Math.max(snapStep, Math.round(size / snapStep) * snapStep) : size;
  return Math.min(largestSide, Math.max(1, snapped));
}

/**
 * The draft after the handle moved by (dx, dy) whole cells from the drag's start: the named edges
 * move, then each dragged axis is snapped (Shift) and held to 1..200 keeping its opposite edge.
 */
export function dragResizeHandle(start: CanvasResizeDraft, handle: ResizeHandle, dx: number, dy: number, snap: boolean): CanvasResizeDraft {
  let { x0, y0, x1, y1 } = start;
  const west = handle.includes('w');
  const east = handle.includes('e');
  const north = handle.includes('n');
  const south = handle.includes('s');
  if (west) x0 += dx;
  if (east) x1 += dx;
  if (north) y0 += dy;
  if (south) y1 += dy;
  if (west || east) {
    const width = fitSize(x1 - x0, snap);
    if (west) x0 = x1 - width;
    else x1 = x0 + width;
  }
  if (north || south) {
    const height = fitSize(y1 - y0, snap);
    if (north) y0 = y1 - height;
    else y1 = y0 + height;
  }
  return { x0, y0, x1, y1 };
}

/** The handle's centre as fractions of the rectangle. */
export function resizeHandleFraction(handle: ResizeHandle): { fx: number; fy: number } {
  return {
    fx: handle.includes('w') ? 0 : handle.includes('e') ? 1 : 0.5,
    fy: handle.includes('n') ? 0 : handle.includes('s') ? 1 : 0.5,
  };
}

/** The parts of the current canvas (in cells) that lie outside the new rectangle: at most four pieces. */
export function shadedPieces(draft: CanvasResizeDraft, width: number, height: number): { x: number; y: number; w: number; h: number }[] {
  const left = Math.max(0, Math.min(width, draft.x0));
  const right = Math.max(0, Math.min(width, draft.x1));
  const top = Math.max(0, Math.min(height, draft.y0));
  const bottom = Math.max(0, Math.min(height, draft.y1));
  if (left >= right || top >= bottom) return [{ x: 0, y: 0, w: width, h: height }];
  const pieces = [
    { x: 0, y: 0, w: width, h: top },
    { x: 0, y: bottom, w: width, h: height - bottom },
    { x: 0, y: top, w: left, h: bottom - top },
    { x: right, y: top, w: width - right, h: bottom - top },
  ];
  return pieces.filter((piece) => piece.w > 0 && piece.h > 0);
}
