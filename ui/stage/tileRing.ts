import type { TileMode } from '../core/document/document';
import { wrapsX, wrapsY } from '../core/raster/tileMode';

/** How many copies of the canvas the tile neighbours show beside it on each side, per axis. */
export interface TileRing {
  /** Copies left and right of the canvas (0 when the mode does not wrap horizontally). */
  across: number;
  /** Copies above and below it. */
  down: number;
}

/** The neighbour copies of a tile mode: `rings` of them on each axis the mode wraps. */
export function tileRing(mode: TileMode, rings: number): TileRing {
  return { across: wrapsX(mode) ? rings : 0, down: wrapsY(mode) ? rings : 0 };
}
