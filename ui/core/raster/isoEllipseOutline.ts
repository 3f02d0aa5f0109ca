import type { Rect } from '../document/rect';
import { isoEllipseSpan, type IsoEllipse } from './isoEllipse';
import type { IsoPixel } from './isoPixel';
import { boxWithinBounds } from './pixelRange';
import { pushRowSpan } from './rowHull';

/**
 * Pushes the rim pixels of the ellipse placed with its row 0 at `top` and
 * column 0 at `left`, over its rows from `fromRow` down, row by row and left
 * to right, inside the bounds. A row's rim is its whole span in the first and
 * last rows, else its two ends widened to every column that the row above or
 * below does not cover.
 */
export function pushIsoEllipseOutline(
  out: IsoPixel[],
  ellipse: IsoEllipse,
  left: number,
  top: number,
  fromRow: number,
  bounds?: Rect,
): void {
  const rows = boxWithinBounds(0, top + fromRow, 0, top + ellipse.rows - 1, bounds && { ...bounds, x: 0, w: 1 });
  if (!rows) return;
  const line = () => 'line' as const;
  for (let j = 0; j <= rows.bottom - rows.top; j++) {
    const y = rows.top + j;
    const r = y - top;
    const [from, to] = isoEllipseSpan(ellipse, r);
    if (r === 0 || r === ellipse.rows - 1) {
      pushRowSpan(out, y, left + from, left + to, line, bounds);
      continue;
    }
    // The spans share one centre, so the columns both neighbours cover are the narrower neighbour's.
    const [aboveFrom, aboveTo] = isoEllipseSpan(ellipse, r - 1);
    const [belowFrom, belowTo] = isoEllipseSpan(ellipse, r + 1);
    const innerFrom = Math.max(aboveFrom, belowFrom, from + 1);
    const innerTo = Math.min(aboveTo, belowTo, to - 1);
    if (innerFrom > innerTo) {
      pushRowSpan(out, y, left + from, left + to, line, bounds);
      continue;
    }
    pushRowSpan(out, y, left + from, left + innerFrom - 1, line, bounds);
    pushRowSpan(out, y, left + innerTo + 1, left + to, line, bounds);
  }
}
