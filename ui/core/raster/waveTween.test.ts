import { describe, expect, it } from 'vitest';
import type { TweenWave } from '../document/tweenSpan';
import { picture, rowsOf } from './pictureFixtures';
import { wavePhase, wavePixels, waveShift } from './waveTween';

const wave: TweenWave = { axis: 'x', amplitude: 2, wavelength: 8, cycles: 1 };

describe('waveShift', () => {
  it('moves nothing at phase 0', () => {
    for (let index = 0; index < 8; index++) expect(waveShift(wave, index, 8, 0)).toBe(0);
  });

  it('is the rounded difference of the moved and the resting sine', () => {
    // Row 2 of a wavelength of 8 sits at a quarter period: sin(π/2 − π) − sin(π/2) = −2.
    expect(waveShift(wave, 2, 8, Math.PI)).toBe(-4);
    expect(waveShift(wave, 0, 8, Math.PI / 2)).toBe(-2);
    expect(Object.is(waveShift(wave, 0, 8, 0.1), 0)).toBe(true);
  });

  it('holds the anchored end still and swings the other end the most', () => {
    const low: TweenWave = { ...wave, anchor: 'low' };
    const high: TweenWave = { ...wave, anchor: 'high' };
    expect(waveShift(low, 0, 5, Math.PI / 2)).toBe(0);
    expect(waveShift(low, 4, 5, Math.PI / 2)).toBe(waveShift(wave, 4, 5, Math.PI / 2));
    expect(waveShift(high, 4, 5, Math.PI / 2)).toBe(0);
    expect(waveShift(low, 0, 1, Math.PI / 2)).toBe(0);
  });
});

describe('wavePixels', () => {
  const { pixels, width, height } = picture(['123', '456']);
  // Row 0 slides by −2 at phase π/2, row 1 (a = π/4) by round(2 (sin(−π/4) − sin(π/4))) = −3.
  const phase = Math.PI / 2;

  it('slides rows sideways, leaving empty what comes from beyond a bounded edge', () => {
    expect(rowsOf(wavePixels(pixels, width, height, wave, phase), width)).toEqual(['3..', '...']);
  });

  it('wraps what slides in across a wrapping edge', () => {
    expect(rowsOf(wavePixels(pixels, width, height, wave, phase, 'x'), width)).toEqual(['312', '456']);
  });

  it('slides columns up and down on axis y', () => {
    const column = picture(['1', '2', '3']);
    const out = wavePixels(column.pixels, 1, 3, { ...wave, axis: 'y' }, phase, 'y');
    expect(rowsOf(out, 1)).toEqual(['3', '1', '2']);
  });

  it('keeps a canvas one row high still under a low anchor', () => {
    const row = picture(['1234']);
    expect(wavePixels(row.pixels, 4, 1, { ...wave, anchor: 'low' }, phase)).toEqual(row.pixels);
  });
});

describe('wavePhase', () => {
  it('runs the cycles over n + 1 frames', () => {
    expect(wavePhase({ ...wave, cycles: 2 }, 1, 3, 'linear')).toBeCloseTo(Math.PI, 12);
    expect(wavePhase(wave, 3, 3, 'linear')).toBeCloseTo((3 * Math.PI) / 2, 12);
  });
});
