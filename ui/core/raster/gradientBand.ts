import type { Point } from '../document/point';
import { bayerThreshold } from './bayerThreshold';

/**
 * The band 0..n−1 of the pixel (x, y) in a gradient of n bands from `from`
 * to `to`. Bands are centred on n evenly spaced points of the axis; between
 * two centres the pixel takes one of the two neighbouring bands, by the
 * canvas-anchored Bayer threshold, or with `solid` by whichever centre is
 * nearer, so only neighbouring bands ever mix and the ends stay pure.
 * `from` and `to` must differ.
 */
export function gradientBandAt(x: number, y: number, from: Point, to: Point, n: number, solid: boolean): number {
  const dx = to.x - from.x;
  const dy = to.y - from.y;
  const along = ((x - from.x) * dx + (y - from.y) * dy) / (dx * dx + dy * dy);
  const t = Math.min(1, Math.max(0, along));
  const u = t * n - 0.5;
  const k = Math.floor(u);
  const f = u - k;
  const band = (solid ? f >= 0.5 : f > bayerThreshold(x, y)) ? k + 1 : k;
  return Math.min(n - 1, Math.max(0, band));
}
