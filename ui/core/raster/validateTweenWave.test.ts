import { describe, expect, it } from 'vitest';
import { validateTweenWave } from './validateTweenWave';

const wave = { axis: 'x', amplitude: 4, wavelength: 16, cycles: 1 };

describe('validateTweenWave', () => {
  it.each([
    ['no wave', null, 'unknown wave axis: undefined'],
    ['axis z', { ...wave, axis: 'z' }, 'unknown wave axis: z'],
    ['amplitude 0', { ...wave, amplitude: 0 }, 'wave amplitude out of range (1..64)'],
    ['amplitude 1.5', { ...wave, amplitude: 1.5 }, 'wave amplitude out of range (1..64)'],
    ['wavelength 513', { ...wave, wavelength: 513 }, 'wave wavelength out of range (2..512)'],
    ['no cycles', { ...wave, cycles: undefined }, 'wave cycles out of range (1..8)'],
    ['cycles 9', { ...wave, cycles: 9 }, 'wave cycles out of range (1..8)'],
    ['anchor middle', { ...wave, anchor: 'middle' }, 'unknown wave anchor: middle'],
    ['a null anchor', { ...wave, anchor: null }, 'unknown wave anchor: null'],
    ['everything at once', { axis: 'q', amplitude: 0, cycles: 0 }, 'unknown wave axis: q'],
  ])('refuses %s', (_, value, message) => {
    expect(validateTweenWave(value)).toBe(message);
  });

  it('accepts the bounds and both anchors', () => {
    expect(validateTweenWave({ axis: 'y', amplitude: 64, wavelength: 2, cycles: 8 })).toBeNull();
    expect(validateTweenWave({ ...wave, amplitude: 1, wavelength: 512, anchor: 'low' })).toBeNull();
    expect(validateTweenWave({ ...wave, anchor: 'high' })).toBeNull();
  });
});
