import type { Point } from '../core/document/point';

const samePoint = (a: Point, b: Point) => a.x === b.x && a.y === b.y;
const sharesLine = (a: Point, b: Point) => a.x === b.x || a.y === b.y;

/**
 * Thins a freehand line to single-pixel steps: a pixel that makes an L-shaped
 * corner between its neighbours (a staircase drawn pixel by pixel) is
 * dropped. Each point is held back until the next one shows whether it is
 * such a corner.
 */
export class PixelPerfectFilter {
  /** The last point let through. */
  private prev: Point | null = null;
  /** The point held back. */
  private pending: Point | null = null;

  /** Feeds the next point of the line; answers the point it lets through, if any. */
  feed(point: Point): Point | null {
    const { prev, pending } = this;
    if (!prev) {
      this.prev = point;
      return point;
    }
    if (!pending) {
      if (!samePoint(point, prev)) this.pending = point;
      return null;
    }
    if (samePoint(point, pending)) return null;
    const corner =
      sharesLine(prev, pending) &&
      sharesLine(pending, point) &&
      Math.abs(point.x - prev.x) === 1 &&
      Math.abs(point.y - prev.y) === 1;
    if (corner) {
      this.pending = point;
      return null;
    }
    this.prev = pending;
    this.pending = point;
    return pending;
  }

  /** Lets the held-back point through at the end of the line. */
  flush(): Point | null {
    const { pending } = this;
    if (!pending) return null;
    this.prev = pending;
    this.pending = null;
    return pending;
  }
}
