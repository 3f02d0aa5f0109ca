import type { Jitter } from '../document/deformer';
import { jitterMask } from './jitterMask';
import { latticeHash, valueNoise } from './jitterNoise';
import { createUpscale8xTiles, type Upscaled8x } from './upscale8xTiles';

/**
 * Reads index pixels for one warp. Each request gives a source position and
 * the output pixel (px, py) that asks for it; the answer is a palette index,
 * 0 off the source.
 */
export interface Sampler {
  /** The source pixel under the position. */
  nearest(x: number, y: number, px: number, py: number): number;
  /**
   * The pixel of the 8× Scale2x-enlarged source under the position: sampling
   * at an eighth of a pixel keeps edges and one-pixel lines crisp under
   * rotation and bending.
   */
  smooth(x: number, y: number, px: number, py: number): number;
}

const defaultGrain = 2;
/** Decorrelates the y offsets from the x offsets of the same seed. */
const secondSeedMix = 0x5bd1e995;

/**
 * A sampler over one source buffer. With an active jitter (strength above 0)
 * every position is roughened by up to half a pixel with noise that depends
 * only on the output pixel and the seed; a jitter target other than "all"
 * keeps the position wherever it or its jittered form falls on a protected
 * pixel. The 8× picture is made only when a smooth sample is asked for.
 */
export function createSampler(pixels: Uint8Array, width: number, height: number, jitter?: Jitter | null): Sampler {
  const active = jitter != null && jitter.strength > 0;
  const mask = active && jitter.target !== 'all' ? jitterMask(pixels, width, height, jitter.target) : null;
  const grain = jitter?.grain ?? defaultGrain;
  const strength = jitter?.strength ?? 0;
  const seed = jitter?.seed ?? 0;
  const secondSeed = seed ^ secondSeedMix;
  let upscaled: Upscaled8x | null = null;
  // The position of the latest request, kept here so that sampling allocates nothing.
  let sampleX = 0;
  let sampleY = 0;

  function isProtected(x: number, y: number): boolean {
    const column = Math.floor(x);
    const row = Math.floor(y);
    if (!(column >= 0 && row >= 0 && column < width && row < height)) return true;
    return !mask?.[row * width + column];
  }

  function locate(x: number, y: number, px: number, py: number): void {
    sampleX = x;
    sampleY = y;
    if (!active) return;
    let nx: number;
    let ny: number;
    if (grain > 0) {
      nx = valueNoise(px, py, 4 * grain, grain, seed);
      ny = valueNoise(px, py, grain, 4 * grain, secondSeed);
    } else {
      // One value per output row for x and per output column for y: a scanline shimmer.
      nx = latticeHash(py, 0, seed);
      ny = latticeHash(px, 0, secondSeed);
    }
    const jitteredX = x + (nx - 0.5) * strength;
    const jitteredY = y + (ny - 0.5) * strength;
    if (mask && (isProtected(x, y) || isProtected(jitteredX, jitteredY))) return;
    sampleX = jitteredX;
    sampleY = jitteredY;
  }

  return {
    nearest(x, y, px, py) {
      locate(x, y, px, py);
      const column = Math.floor(sampleX);
      const row = Math.floor(sampleY);
      // Written so that a position that is not a number also reads as off the source.
      if (!(column >= 0 && row >= 0 && column < width && row < height)) return 0;
      return pixels[row * width + column];
    },
    smooth(x, y, px, py) {
      locate(x, y, px, py);
      upscaled ??= createUpscale8xTiles(pixels, width, height);
      return upscaled.at(Math.floor(8 * sampleX), Math.floor(8 * sampleY));
    },
  };
}
