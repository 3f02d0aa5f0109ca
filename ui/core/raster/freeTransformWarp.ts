import type { Jitter, Quad } from '../document/deformer';
import { canvasQuad } from './canvasQuad';
import { createSampler } from './sampler';
import { solveHomography } from './solveHomography';
import { commonShift, shiftWholePicture } from './wholePixelShift';

const vanishing = 1e-12;
/** How small the shear terms must be, relative to the scale, for a map to count as a plain scale. */
const shearTolerance = 1e-9;

/**
 * The picture mapped projectively so that the source quadrilateral (the
 * canvas rectangle by default) lands on the corners. A plain scale and shift
 * reads whole source pixels, so an enlargement gives clean blocks; any other
 * map reads the smooth sampler. Corners no map can reach, such as collinear
 * ones, give an empty picture.
 */
export function freeTransformWarp(
  pixels: Uint8Array,
  width: number,
  height: number,
  corners: Quad,
  srcCorners?: Quad | null,
  jitter?: Jitter | null,
): Uint8Array {
  const sources = srcCorners ?? canvasQuad(width, height);
  const shift = commonShift(sources, corners);
  if (shift) return shiftWholePicture(pixels, width, height, shift);
  const out = new Uint8Array(width * height);
  const h = solveHomography(corners, sources);
  if (!h) return out;
  const [h0, h1, h2, h3, h4, h5, h6, h7] = h;
  const axisAligned =
    Math.abs(h1) <= shearTolerance * Math.abs(h0) &&
    Math.abs(h3) <= shearTolerance * Math.abs(h4) &&
    Math.abs(h6) < vanishing &&
    Math.abs(h7) < vanishing;
  const sampler = createSampler(pixels, width, height, jitter);
  for (let y = 0; y < height; y++) {
    const cy = y + 0.5;
    for (let x = 0; x < width; x++) {
      const cx = x + 0.5;
      const q = h6 * cx + h7 * cy + 1;
      if (Math.abs(q) < vanishing) continue;
      const u = (h0 * cx + h1 * cy + h2) / q;
      const v = (h3 * cx + h4 * cy + h5) / q;
      const index = axisAligned ? sampler.nearest(u, v, x, y) : sampler.smooth(u, v, x, y);
      if (index !== 0) out[y * width + x] = index;
    }
  }
  return out;
}
