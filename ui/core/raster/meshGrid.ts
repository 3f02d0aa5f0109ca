import type { Point } from '../document/point';

/** count + 1 evenly spaced split lines from 0 to length, not rounded. */
export function uniformSplitLines(length: number, count: number): number[] {
  const lines: number[] = [];
  for (let i = 0; i <= count; i++) lines.push((i * length) / count);
  return lines;
}

/** The crossings of the split lines, row by row: for each y, for each x. */
export function gridPoints(xs: readonly number[], ys: readonly number[]): Point[] {
  const points: Point[] = [];
  for (const y of ys) {
    for (const x of xs) points.push({ x, y });
  }
  return points;
}
