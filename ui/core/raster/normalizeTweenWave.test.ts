import { describe, expect, it } from 'vitest';
import { normalizeTweenWave } from './normalizeTweenWave';

describe('normalizeTweenWave', () => {
  it('defaults the cycles to one and copies the anchor only when it is there', () => {
    expect(normalizeTweenWave({ axis: 'y', amplitude: 2, wavelength: 8, cycles: null, speed: 3 })).toEqual({
      ok: true,
      wave: { axis: 'y', amplitude: 2, wavelength: 8, cycles: 1 },
    });
    expect(normalizeTweenWave({ axis: 'x', amplitude: 1, wavelength: 2, cycles: 3, anchor: 'low' })).toEqual({
      ok: true,
      wave: { axis: 'x', amplitude: 1, wavelength: 2, cycles: 3, anchor: 'low' },
    });
  });

  it.each([
    ['a present null anchor', { axis: 'x', amplitude: 1, wavelength: 2, anchor: null }, 'unknown wave anchor: null'],
    ['null', null, 'unknown wave axis: undefined'],
    ['a bad cycle count', { axis: 'x', amplitude: 1, wavelength: 2, cycles: 0 }, 'wave cycles out of range (1..8)'],
  ])('refuses %s with the validator’s message', (_, wave, error) => {
    expect(normalizeTweenWave(wave)).toEqual({ ok: false, error });
  });
});
