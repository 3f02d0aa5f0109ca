import { describe, expect, it } from 'vitest';
import type { Easing } from '../document/tweenSpan';
import { ease, easings } from './easing';

describe('ease', () => {
  it.each<[Easing, number, number]>([
    ['linear', 0.5, 0.5],
    ['easeIn', 0.5, 0.25],
    ['easeOut', 0.5, 0.75],
    ['easeInOut', 0.5, 0.5],
    ['easeInOut', 0.25, 0.125],
    ['easeInOut', 0.75, 0.875],
  ])('%s of %d is %d', (easing, t, expected) => {
    expect(ease(t, easing)).toBeCloseTo(expected, 12);
  });

  it('keeps both ends fixed for every curve', () => {
    for (const easing of easings) {
      expect(ease(0, easing)).toBe(0);
      expect(ease(1, easing)).toBe(1);
    }
  });

  it('eases a name it does not know linearly', () => {
    expect(ease(0.3, 'bounce' as Easing)).toBe(0.3);
  });
});
