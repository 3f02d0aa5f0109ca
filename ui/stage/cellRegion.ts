/** A block of whole cells (document pixels): columns x .. x + width − 1, rows y .. y + height − 1. */
export interface CellRegion {
  x: number;
  y: number;
  width: number;
  height: number;
}

export const emptyCellRegion: CellRegion = { x: 0, y: 0, width: 0, height: 0 };

/** A rectangle in CSS pixels. */
export interface PixelBox {
  left: number;
  top: number;
  width: number;
  height: number;
}

/**
 * The cells of a grid of `columns` × `rows` cells of `pixelSize` CSS pixels, its first cell's corner
 * at `origin`, that lie within `view` grown by `margin` pixels on every side; both boxes in the same
 * coordinates. Empty when they do not meet. Painting only these keeps the cost of a repaint, and the
 * size of the canvases it needs, to what the view can show, however large the document or the zoom.
 */
export function cellsInView(
  view: PixelBox,
  origin: { x: number; y: number },
  pixelSize: number,
  columns: number,
  rows: number,
  margin: number,
): CellRegion {
  const first = (start: number, from: number, count: number) =>
    Math.min(count, Math.max(0, Math.floor((start - margin - from) / pixelSize)));
  const end = (stop: number, from: number, count: number) =>
    Math.min(count, Math.max(0, Math.ceil((stop + margin - from) / pixelSize)));
  const x = first(view.left, origin.x, columns);
  const y = first(view.top, origin.y, rows);
  const width = end(view.left + view.width, origin.x, columns) - x;
  const height = end(view.top + view.height, origin.y, rows) - y;
  if (width <= 0 || height <= 0) return emptyCellRegion;
  return { x, y, width, height };
}

/** Whether every cell of `inner` lies in `outer` (an empty region lies anywhere). */
export function regionHolds(outer: CellRegion, inner: CellRegion): boolean {
  if (inner.width === 0 || inner.height === 0) return true;
  return (
    inner.x >= outer.x &&
    inner.y >= outer.y &&
    inner.x + inner.width <= outer.x + outer.width &&
    inner.y + inner.height <= outer.y + outer.height
  );
}

export function sameRegion(a: CellRegion, b: CellRegion): boolean {
  return a.x === b.x && a.y === b.y && a.width === b.width && a.height === b.height;
}

/** The cells both regions hold; empty when they do not meet. */
export function regionOverlap(a: CellRegion, b: CellRegion): CellRegion {
  const x = Math.max(a.x, b.x);
  const y = Math.max(a.y, b.y);
  const width = Math.min(a.x + a.width, b.x + b.width) - x;
  const height = Math.min(a.y + a.height, b.y + b.height) - y;
  if (width <= 0 || height <= 0) return emptyCellRegion;
  return { x, y, width, height };
}
