import type { TileMode } from '../document/document';
import type { Easing, TweenWave } from '../document/tweenSpan';
import { ease } from './easing';
import { roundHalfUp } from './roundHalfUp';
import { wrappedPixelIndex } from './tileWrap';

/**
 * How far row or column `index` of `count` slides at the phase: the sine
 * wave at the phase minus the same wave at rest, so that phase 0 moves
 * nothing. An anchor holds the low or the high end still and lets the swing
 * grow toward the other end.
 */
export function waveShift(wave: TweenWave, index: number, count: number, phase: number): number {
  let weight = 1;
  if (wave.anchor) {
    if (count <= 1) weight = 0;
    else weight = wave.anchor === 'low' ? index / (count - 1) : 1 - index / (count - 1);
  }
  const angle = (2 * Math.PI * index) / wave.wavelength;
  return roundHalfUp(weight * wave.amplitude * (Math.sin(angle - phase) - Math.sin(angle)));
}

/**
 * The picture with its rows slid sideways (axis "x") or its columns slid up
 * and down (axis "y") by the wave at the phase. What slides in from beyond
 * the edge wraps round on an axis the tile mode wraps, else stays empty.
 */
export function wavePixels(
  pixels: Uint8Array,
  width: number,
  height: number,
  wave: TweenWave,
  phase: number,
  tile?: TileMode | null,
): Uint8Array {
  const out = new Uint8Array(width * height);
  if (wave.axis === 'x') {
    for (let y = 0; y < height; y++) {
      const shift = waveShift(wave, y, height, phase);
      for (let x = 0; x < width; x++) {
        const from = wrappedPixelIndex(x - shift, y, width, height, tile);
        if (from >= 0) out[y * width + x] = pixels[from];
      }
    }
  } else {
    for (let x = 0; x < width; x++) {
      const shift = waveShift(wave, x, width, phase);
      for (let y = 0; y < height; y++) {
        const from = wrappedPixelIndex(x, y - shift, width, height, tile);
        if (from >= 0) out[y * width + x] = pixels[from];
      }
    }
  }
  return out;
}

/**
 * The phase in radians of derived frame i of n: the wave runs `cycles` full
 * periods over the n + 1 frames of the span, so the span loops back to its
 * undistorted first frame without showing it twice.
 */
export function wavePhase(wave: TweenWave, i: number, n: number, easing: Easing): number {
  return 2 * Math.PI * wave.cycles * ease(i / (n + 1), easing);
}
