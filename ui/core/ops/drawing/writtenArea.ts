import type { Rect } from '../../document/rect';

/** The rectangle around every position a plotter wrote, grown one position at a time. */
export class WrittenArea {
  private left = Number.POSITIVE_INFINITY;
  private top = Number.POSITIVE_INFINITY;
  private right = -1;
  private bottom = -1;

  add(x: number, y: number): void {
    if (x < this.left) this.left = x;
    if (x > this.right) this.right = x;
    if (y < this.top) this.top = y;
    if (y > this.bottom) this.bottom = y;
  }

  /** The rectangle, or null when nothing was written. */
  rect(): Rect | null {
    return this.right < 0 ? null : { x: this.left, y: this.top, w: this.right - this.left + 1, h: this.bottom - this.top + 1 };
  }
}
