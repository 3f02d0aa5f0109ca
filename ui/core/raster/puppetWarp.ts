import type { Jitter, PuppetPin } from '../document/deformer';
import { mlsRigidPoint } from './mlsRigidPoint';
import { createSampler } from './sampler';
import { commonShift, shiftWholePicture } from './wholePixelShift';

/**
 * The picture bent so that each pin's source point lands on its destination,
 * as rigidly as the pins allow. Every output pixel is traced back through the
 * rigid moving-least-squares map from the destinations to the sources. Pins
 * that all move alike (a single pin always does) shift the whole picture.
 */
export function puppetWarp(
  pixels: Uint8Array,
  width: number,
  height: number,
  pins: readonly PuppetPin[],
  jitter?: Jitter | null,
): Uint8Array {
  if (pins.length === 0) return pixels.slice();
  const sources = pins.map((pin) => pin.src);
  const destinations = pins.map((pin) => pin.dst);
  const shift = commonShift(sources, destinations);
  if (shift) return shiftWholePicture(pixels, width, height, shift);
  const sampler = createSampler(pixels, width, height, jitter);
  const out = new Uint8Array(width * height);
  const centre = { x: 0, y: 0 };
  for (let y = 0; y < height; y++) {
    centre.y = y + 0.5;
    for (let x = 0; x < width; x++) {
      centre.x = x + 0.5;
      const from = mlsRigidPoint(centre, destinations, sources);
      const index = sampler.smooth(from.x, from.y, x, y);
      if (index !== 0) out[y * width + x] = index;
    }
  }
  return out;
}
