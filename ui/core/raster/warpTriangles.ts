import type { Jitter } from '../document/deformer';
import type { Point } from '../document/point';
import { createSampler, type Sampler } from './sampler';
import { commonShift, shiftWholePicture } from './wholePixelShift';

/** A source triangle and where it lands: s0, s1, s2 go to d0, d1, d2. */
export interface TrianglePair {
  s0: Point;
  s1: Point;
  s2: Point;
  d0: Point;
  d1: Point;
  d2: Point;
}

/** Twice the signed area below which a triangle counts as folded flat. */
const degenerateArea = 1e-12;
/** Lets both triangles of a shared edge draw the pixels on it. */
const edgeTolerance = 1e-7;

function rasteriseTriangle(
  out: Uint8Array,
  outWidth: number,
  outHeight: number,
  pair: TrianglePair,
  sampler: Sampler,
): void {
  const { s0, s1, s2, d0, d1, d2 } = pair;
  const left = Math.max(0, Math.floor(Math.min(d0.x, d1.x, d2.x)));
  const right = Math.min(outWidth - 1, Math.ceil(Math.max(d0.x, d1.x, d2.x)));
  const top = Math.max(0, Math.floor(Math.min(d0.y, d1.y, d2.y)));
  const bottom = Math.min(outHeight - 1, Math.ceil(Math.max(d0.y, d1.y, d2.y)));
  const area = (d1.y - d2.y) * (d0.x - d2.x) + (d2.x - d1.x) * (d0.y - d2.y);
  if (Math.abs(area) < degenerateArea) return;
  // A triangle that is only moved reads its pixels exactly instead of through the 8× picture.
  const shift = commonShift([s0, s1, s2], [d0, d1, d2]);
  for (let y = top; y <= bottom; y++) {
    const cy = y + 0.5;
    for (let x = left; x <= right; x++) {
      const cx = x + 0.5;
      const b0 = ((d1.y - d2.y) * (cx - d2.x) + (d2.x - d1.x) * (cy - d2.y)) / area;
      const b1 = ((d2.y - d0.y) * (cx - d2.x) + (d0.x - d2.x) * (cy - d2.y)) / area;
      const b2 = 1 - b0 - b1;
      if (b0 < -edgeTolerance || b1 < -edgeTolerance || b2 < -edgeTolerance) continue;
      const index = shift
        ? sampler.nearest(cx - shift.x, cy - shift.y, x, y)
        : sampler.smooth(b0 * s0.x + b1 * s1.x + b2 * s2.x, b0 * s0.y + b1 * s1.y + b2 * s2.y, x, y);
      if (index !== 0) out[y * outWidth + x] = index;
    }
  }
}

/**
 * The source mapped through the triangles onto an output of the given size.
 * Each output pixel inside a triangle reads the source at the matching point
 * of its source triangle; later triangles cover earlier ones where they read
 * a non-zero index, and pixels no triangle reaches stay 0. A list that moves
 * every vertex by one vector is a plain shift of the whole picture.
 */
export function warpTriangles(
  pixels: Uint8Array,
  width: number,
  height: number,
  pairs: readonly TrianglePair[],
  outWidth: number,
  outHeight: number,
  jitter?: Jitter | null,
): Uint8Array {
  const out = new Uint8Array(outWidth * outHeight);
  if (pairs.length === 0) return out;
  const sources: Point[] = [];
  const destinations: Point[] = [];
  for (const pair of pairs) {
    sources.push(pair.s0, pair.s1, pair.s2);
    destinations.push(pair.d0, pair.d1, pair.d2);
  }
  const shift = commonShift(sources, destinations);
  if (shift) return shiftWholePicture(pixels, width, height, shift, outWidth, outHeight);
  const sampler = createSampler(pixels, width, height, jitter);
  for (const pair of pairs) rasteriseTriangle(out, outWidth, outHeight, pair, sampler);
  return out;
}
