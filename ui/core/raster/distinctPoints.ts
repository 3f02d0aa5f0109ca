import type { Point } from '../document/point';

// Positions within ±2^25 pack into one exact number; farther ones (only an
// unbounded rasterisation of far-off coordinates makes them) fall back to text.
const packLimit = 2 ** 25;

function positionKey(x: number, y: number): number | string {
  if (Math.abs(x) < packLimit && Math.abs(y) < packLimit) return (y + packLimit) * 2 * packLimit + (x + packLimit);
  return `${x},${y}`;
}

/**
 * A list of points that keeps each position once, at the place of its first
 * arrival, with a lookup from a position to its place in the list.
 */
export class DistinctPoints<T extends Point = Point> {
  readonly items: T[] = [];
  private readonly places = new Map<number | string, number>();

  /** Appends the point unless its position is already listed; true when appended. */
  add(point: T): boolean {
    const key = positionKey(point.x, point.y);
    if (this.places.has(key)) return false;
    this.places.set(key, this.items.length);
    this.items.push(point);
    return true;
  }

  /** The place of the position in the list, or −1. */
  indexOf(x: number, y: number): number {
    return this.places.get(positionKey(x, y)) ?? -1;
  }
}
