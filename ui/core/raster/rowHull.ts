import type { Rect } from '../document/rect';
import type { IsoFace, IsoPixel } from './isoPixel';
import type { RowSpanSource } from './pixelPiece';
import { boxWithinBounds } from './pixelRange';

/**
 * Fills the row hull of the sources: in every row, each pixel from the
 * leftmost to the rightmost column that any source covers there, rows top to
 * bottom and left to right, each pixel labelled by `faceAt`. With `bounds`
 * only rows and columns inside them are visited.
 */
export function pushRowHull(
  out: IsoPixel[],
  sources: readonly RowSpanSource[],
  faceAt: (x: number) => IsoFace,
  bounds?: Rect,
): void {
  if (sources.length === 0) return;
  const top = Math.min(...sources.map((source) => source.top));
  const bottom = Math.max(...sources.map((source) => source.bottom));
  const rows = boxWithinBounds(0, top, 0, bottom, bounds && { ...bounds, x: 0, w: 1 });
  if (!rows) return;
  // Counted rather than stepped by coordinate, so that far-off coordinates always end the loop.
  for (let i = 0; i <= rows.bottom - rows.top; i++) {
    const y = rows.top + i;
    let left = Infinity;
    let right = -Infinity;
    for (const source of sources) {
      const span = y >= source.top && y <= source.bottom ? source.spanAt(y) : null;
      if (!span) continue;
      left = Math.min(left, span[0]);
      right = Math.max(right, span[1]);
    }
    if (left > right) continue;
    pushRowSpan(out, y, left, right, faceAt, bounds);
  }
}

/** Pushes the pixels from left to right of row y that lie inside the bounds, labelled by `faceAt`. */
export function pushRowSpan(
  out: IsoPixel[],
  y: number,
  left: number,
  right: number,
  faceAt: (x: number) => IsoFace,
  bounds?: Rect,
): void {
  const visible = boxWithinBounds(left, y, right, y, bounds);
  if (!visible) return;
  for (let i = 0; i <= visible.right - visible.left; i++) {
    const x = visible.left + i;
    out.push({ x, y, face: faceAt(x) });
  }
}
