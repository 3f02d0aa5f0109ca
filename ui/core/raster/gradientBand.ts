import type { Point } from '../document/point';
import { bayerThreshold } from './bayerThreshold';

const farCoordinate = 2 ** 500;
const farScale = 2 ** -520;

/**
 * The band 0..n−1 of the pixel (x, y) in a gradient of n bands from `from`
 * to `to`. Bands are centred on n evenly spaced points of the axis; between
 * two centres the pixel takes one of the two neighbouring bands, by the
 * canvas-anchored Bayer threshold, or with `solid` by whichever centre is
 * nearer, so only neighbouring bands ever mix and the ends stay pure.
 * `from` and `to` must differ.
 */
export function gradientBandAt(x: number, y: number, from: Point, to: Point, n: number, solid: boolean): number {
  // Endpoints have no bound, and far-out ones would overflow the products
  // below into NaN; a power-of-two scale keeps them finite without changing
  // how any step rounds.
  const largest = Math.max(Math.abs(x), Math.abs(y), Math.abs(from.x), Math.abs(from.y), Math.abs(to.x), Math.abs(to.y));
  const scale = largest > farCoordinate ? farScale : 1;
  const dx = to.x * scale - from.x * scale;
  const dy = to.y * scale - from.y * scale;
  const along = ((x * scale - from.x * scale) * dx + (y * scale - from.y * scale) * dy) / (dx * dx + dy * dy);
  const t = Math.min(1, Math.max(0, along));
  const u = t * n - 0.5;
  const k = Math.floor(u);
  const f = u - k;
  const band = (solid ? f >= 0.5 : f > bayerThreshold(x, y)) ? k + 1 : k;
  return Math.min(n - 1, Math.max(0, band));
}
