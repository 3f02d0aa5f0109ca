import type { Jitter } from '../document/deformer';
import { createSampler } from './sampler';

/** How close to a multiple of a quarter turn an angle must be to turn exactly. */
const quarterTurnTolerance = 1e-9;

/**
 * The picture turned by whole quarter turns, each clockwise on screen; the
 * canvas must be square. Exact: every pixel lands on a pixel.
 */
export function rotateQuarterTurns(
  pixels: Uint8Array,
  width: number,
  height: number,
  quarterTurns: number,
): Uint8Array {
  const turns = ((quarterTurns % 4) + 4) % 4;
  if (turns === 0) return pixels.slice();
  const out = new Uint8Array(width * height);
  for (let y = 0; y < height; y++) {
    for (let x = 0; x < width; x++) {
      let from: number;
      if (turns === 1) from = (height - 1 - x) * width + y;
      else if (turns === 2) from = (height - 1 - y) * width + (width - 1 - x);
      else from = x * width + (width - 1 - y);
      out[y * width + x] = pixels[from];
    }
  }
  return out;
}

/**
 * The picture turned by the angle in radians about the canvas centre,
 * clockwise on screen for positive angles. A quarter-turn multiple on a
 * square canvas turns exactly (and ignores the jitter); any other angle reads
 * every output pixel from the smooth sampler at its centre turned back.
 */
export function rotatePixels(
  pixels: Uint8Array,
  width: number,
  height: number,
  angle: number,
  jitter?: Jitter | null,
): Uint8Array {
  const quarters = angle / (Math.PI / 2);
  const nearest = Math.floor(quarters + 0.5);
  if (width === height && Math.abs(quarters - nearest) < quarterTurnTolerance) {
    return rotateQuarterTurns(pixels, width, height, nearest);
  }
  const sampler = createSampler(pixels, width, height, jitter);
  const cos = Math.cos(-angle);
  const sin = Math.sin(-angle);
  const centreX = width / 2;
  const centreY = height / 2;
  const out = new Uint8Array(width * height);
  for (let y = 0; y < height; y++) {
    const u = y + 0.5 - centreY;
    for (let x = 0; x < width; x++) {
      const l = x + 0.5 - centreX;
      out[y * width + x] = sampler.smooth(l * cos - u * sin + centreX, l * sin + u * cos + centreY, x, y);
    }
  }
  return out;
}
