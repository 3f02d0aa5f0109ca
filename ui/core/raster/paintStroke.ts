import type { TileMode } from '../document/document';
import type { Point } from '../document/point';
import type { Rect } from '../document/rect';
import { stampReach, type PackedStamp } from './packedStamp';
import { noteRowWrite, type RowExtents } from './rowExtents';
import { forEachStrokeCentre } from './strokeCentres';
import { wrapsX, wrapsY } from './tileMode';
import { wrapCoord } from './tileWrap';

/**
 * Sets `value` in `target` (width·height bytes, row by row) at every pixel
 * the stamp paints along the points: the positions inside `bounds`, brought
 * onto the canvas on the tile mode's wrapping axes and dropped when off it on
 * the others. Where every painted pixel gets the same value the order of the
 * stamps does not matter, so each stamp is laid down as row runs, without
 * listing its pixels. Given `written`, every row piece it sets is noted there.
 */
export function paintStroke(
  target: Uint8Array,
  width: number,
  height: number,
  points: readonly Point[],
  stamp: PackedStamp,
  value: number,
  bounds: Rect,
  tileMode?: TileMode | null,
  written?: RowExtents,
): void {
  if (stamp.runCount === 0) return;
  const wrapX = wrapsX(tileMode);
  const wrapY = wrapsY(tileMode);
  const left = Math.max(Math.ceil(bounds.x), wrapX ? -Infinity : 0);
  const right = Math.min(Math.ceil(bounds.x + bounds.w) - 1, wrapX ? Infinity : width - 1);
  const top = Math.max(Math.ceil(bounds.y), wrapY ? -Infinity : 0);
  const bottom = Math.min(Math.ceil(bounds.y + bounds.h) - 1, wrapY ? Infinity : height - 1);
  if (left > right || top > bottom) return;
  const { runCount, runY, runFrom, runTo } = stamp;

  /** Sets the pixels of the row starting at `rowStart` from column `from` to `to` (both on the canvas). */
  const setRun = (rowStart: number, from: number, to: number) => {
    for (let at = rowStart + from; at <= rowStart + to; at++) target[at] = value;
    if (written) noteRowWrite(written, rowStart / width, from, to);
  };

  // A stamp wholly inside both the canvas and the bounds needs no clipping or wrapping.
  const plainLeft = Math.max(left, 0) - stamp.minX;
  const plainRight = Math.min(right, width - 1) - stamp.maxX;
  const plainTop = Math.max(top, 0) - stamp.minY;
  const plainBottom = Math.min(bottom, height - 1) - stamp.maxY;

  const stampAt = (cx: number, cy: number) => {
    if (cx >= plainLeft && cx <= plainRight && cy >= plainTop && cy <= plainBottom) {
      for (let k = 0; k < runCount; k++) setRun((cy + runY[k]) * width, cx + runFrom[k], cx + runTo[k]);
      return;
    }
    for (let k = 0; k < runCount; k++) {
      const y = cy + runY[k];
      if (y < top || y > bottom) continue;
      const rowStart = wrapCoord(y, height) * width;
      const from = Math.max(cx + runFrom[k], left);
      const to = Math.min(cx + runTo[k], right);
      if (from > to) continue;
      if (to - from + 1 >= width) {
        setRun(rowStart, 0, width - 1);
        continue;
      }
      // Within the canvas, or wrapped onto it as one piece or two.
      const start = wrapCoord(from, width);
      const end = start + (to - from);
      setRun(rowStart, start, Math.min(end, width - 1));
      if (end >= width) setRun(rowStart, 0, end - width);
    }
  };

  const painted = { x: left, y: top, w: right - left + 1, h: bottom - top + 1 };
  forEachStrokeCentre(points, stampReach(stamp, painted), stampAt);
}
