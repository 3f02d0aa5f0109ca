import type { TileMode } from '../document/document';
import type { SymmetryGroup } from './symmetryGroup';
import { wrapsX, wrapsY } from './tileMode';
import { wrapCoord } from './tileWrap';

/** A caller-owned buffer of x, y pairs; 16 entries hold every image of a point. */
export type PointPairs = Int32Array | number[];

/**
 * Writes the distinct pixel positions of (x, y) under every transform of the
 * group into `out` as x, y pairs, the point itself first when it lies on the
 * canvas, and returns how many pairs it wrote (at most 8). Images that fall
 * between pixels are skipped; a tile mode wraps images on its axes, and
 * images still off the canvas are skipped. Allocates nothing: strokes call
 * this for every point they paint.
 */
export function mirrorPoints(
  group: SymmetryGroup,
  x: number,
  y: number,
  width: number,
  height: number,
  out: PointPairs,
  mode?: TileMode | null,
): number {
  const { ax2, by2, mats } = group;
  // Offsets of the pixel centre from the axis point, in doubled units.
  const dx = 2 * x + 1 - ax2;
  const dy = 2 * y + 1 - by2;
  const wrapX = wrapsX(mode);
  const wrapY = wrapsY(mode);
  let count = 0;
  for (let i = 0; i < group.count; i++) {
    const at = i * 4;
    const doubledX = ax2 + mats[at] * dx + mats[at + 1] * dy;
    const doubledY = by2 + mats[at + 2] * dx + mats[at + 3] * dy;
    if (doubledX % 2 === 0 || doubledY % 2 === 0) continue;
    let px = (doubledX - 1) / 2;
    let py = (doubledY - 1) / 2;
    if (wrapX) px = wrapCoord(px, width);
    if (wrapY) py = wrapCoord(py, height);
    if (px < 0 || px >= width || py < 0 || py >= height) continue;
    let seen = false;
    for (let k = 0; k < count && !seen; k++) seen = out[2 * k] === px && out[2 * k + 1] === py;
    if (seen) continue;
    out[2 * count] = px;
    out[2 * count + 1] = py;
    count++;
  }
  return count;
}
