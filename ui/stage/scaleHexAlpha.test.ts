import { describe, expect, it } from 'vitest';
import { scaleHexAlpha } from './scaleHexAlpha';

describe('scaleHexAlpha', () => {
  it.each([
    { color: '#3f589652', factor: 1, scaled: '#3f589652' },
    { color: '#3f589652', factor: 0.55, scaled: '#3f58962d', why: '82 × 0.55 = 45.1' },
    { color: '#d6584e52', factor: 0.55 ** 2, scaled: '#d6584e19', why: '82 × 0.3025 = 24.8' },
    { color: '#D6584E', factor: 0.55, scaled: '#d6584e8c', why: 'six digits count as opaque: 140.25' },
    { color: '#00000001', factor: 0.5, scaled: '#00000001', why: '0.5 rounds up' },
    { color: '#123456ff', factor: 3, scaled: '#123456ff', why: 'clamped to 255' },
  ])('$color × $factor = $scaled', ({ color, factor, scaled }) => {
    expect(scaleHexAlpha(color, factor)).toBe(scaled);
  });
});
