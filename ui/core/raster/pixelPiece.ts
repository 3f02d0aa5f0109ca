import type { Point } from '../document/point';
import type { Rect } from '../document/rect';
import { isoLinePixels } from './isoLinePixels';
import type { IsoPattern } from './isoPattern';
import { linePixels } from './linePixels';

/** Something that covers, in each of its rows top..bottom, at most one run of columns. */
export interface RowSpanSource {
  top: number;
  bottom: number;
  /** The leftmost and rightmost column in row y, or null when the row is empty. */
  spanAt(y: number): [number, number] | null;
}

/** A drawn line whose pixels can be asked for within bounds, at a cost that the bounds limit. */
export interface PixelPiece extends RowSpanSource {
  pixels(bounds?: Rect): Point[];
}

function piece(from: Point, to: Point, pixels: (bounds?: Rect) => Point[]): PixelPiece {
  const left = Math.min(from.x, to.x);
  const right = Math.max(from.x, to.x);
  return {
    top: Math.min(from.y, to.y),
    bottom: Math.max(from.y, to.y),
    pixels,
    spanAt(y) {
      const row = pixels({ x: left, y, w: right - left + 1, h: 1 });
      if (row.length === 0) return null;
      const columns = row.map((point) => point.x);
      return [Math.min(...columns), Math.max(...columns)];
    },
  };
}

/** The isometric stair from `from` toward `to`. */
export function stairPiece(from: Point, to: Point, pattern: IsoPattern): PixelPiece {
  return piece(from, to, (bounds) => isoLinePixels(from.x, from.y, to.x, to.y, pattern, bounds));
}

/** The one-pixel line from `from` to `to`, also serving for plain horizontal and vertical runs. */
export function linePiece(from: Point, to: Point): PixelPiece {
  return piece(from, to, (bounds) => linePixels(from.x, from.y, to.x, to.y, bounds));
}
