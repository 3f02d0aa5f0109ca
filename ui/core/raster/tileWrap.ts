import type { TileMode } from '../document/document';
import { wrapsX, wrapsY } from './tileMode';

/** The value brought into 0 … size − 1 modulo size, negative values included. */
export function wrapCoord(value: number, size: number): number {
  if (value >= 0 && value < size) return value;
  return ((value % size) + size) % size;
}

/**
 * The buffer index of (x, y) on a canvas that wraps on the axes of the tile
 * mode; −1 when the point is off the canvas on an axis that does not wrap.
 * Every read or write of a neighbour under a tile mode goes through here, so
 * wrapping behaves the same for drawing, moves, outlines and selections.
 */
export function wrappedPixelIndex(
  x: number,
  y: number,
  width: number,
  height: number,
  mode?: TileMode | null,
): number {
  let column = x;
  let row = y;
  if (column < 0 || column >= width) {
    if (!wrapsX(mode)) return -1;
    column = wrapCoord(column, width);
  }
  if (row < 0 || row >= height) {
    if (!wrapsY(mode)) return -1;
    row = wrapCoord(row, height);
  }
  return row * width + column;
}
