import { describe, expect, it } from 'vitest';
import { packRgba } from './color';
import { similarColorIndices } from './similarColorIndices';

const sorted = (set: Set<number>) => [...set].sort((a, b) => a - b);

describe('similarColorIndices', () => {
  const colors = [0, packRgba(100, 0, 0), packRgba(100, 0, 0), packRgba(110, 0, 0), packRgba(100, 100, 0)];

  it('gives only the slot at tolerance 0, even beside an identical colour', () => {
    expect(sorted(similarColorIndices(colors, 1, 0))).toEqual([1]);
  });

  it('measures half the RGBA distance', () => {
    // Slot 3 lies 10 / 2 = 5 away, slot 4 50 away.
    expect(sorted(similarColorIndices(colors, 1, 5))).toEqual([1, 2, 3]);
    expect(sorted(similarColorIndices(colors, 1, 4.9))).toEqual([1, 2]);
    expect(sorted(similarColorIndices(colors, 1, 50))).toEqual([1, 2, 3, 4]);
  });

  it('weighs transparent slot 0 like any other colour', () => {
    // (100, 0, 0, 255) against 0: sqrt(100² + 255²) / 2 ≈ 137.
    expect(sorted(similarColorIndices(colors, 1, 137))).toEqual([0, 1, 2, 3, 4]);
  });

  it('compares a slot past the palette as colour 0', () => {
    expect(sorted(similarColorIndices(colors, 9, 1))).toEqual([0, 9]);
  });
});
