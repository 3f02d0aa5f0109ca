import type { Point } from '../document/point';
import type { Rect } from '../document/rect';
import { ellipsePixels } from './ellipsePixels';
import { linePixels } from './linePixels';
import { rectPixels } from './rectPixels';

/** The shapes that the shape tools and the drawing ops draw from two corners. */
export type ShapeKind = 'line' | 'rect' | 'ellipse';

/**
 * The pixels of a line from the first point to the second, or of the
 * rectangle or ellipse whose bounding box has the two points as opposite
 * corners; `filled` does not apply to a line, and any other shape gives
 * nothing. With `bounds` only the pixels inside them, in the same order,
 * for work that the bounds limit.
 */
export function shapePixels(
  shape: string,
  x0: number,
  y0: number,
  x1: number,
  y1: number,
  filled = false,
  bounds?: Rect,
): Point[] {
  switch (shape) {
    case 'line':
      return linePixels(x0, y0, x1, y1, bounds);
    case 'rect':
      return rectPixels(x0, y0, x1, y1, filled, bounds);
    case 'ellipse':
      return ellipsePixels(x0, y0, x1, y1, filled, bounds);
    default:
      return [];
  }
}
