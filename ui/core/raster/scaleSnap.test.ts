import { describe, expect, it } from 'vitest';
import { snapScaleFactor } from './scaleSnap';

describe('snapScaleFactor', () => {
  it.each([
    [1.95, 2],
    [1.7, 1.7],
    [0.93, 1],
    [1.09, 1.09],
    [0.26, 0.25],
    [0.2, 0.2],
    [0.47, 0.5],
    [2.9, 3],
    [7.5, 7], // inside both the 7 and the 8 window: the first factor in order wins
    [8.6, 8],
    [9, 9],
    [0, 0],
  ])('snaps %d to %d', (factor, snapped) => {
    expect(snapScaleFactor(factor)).toBe(snapped);
  });

  it.each([
    [-1.04, -1],
    [-0.51, -0.5],
    [-1.3, -1.3],
  ])('snaps the mirrored factor %d by its size to %d', (factor, snapped) => {
    expect(snapScaleFactor(factor)).toBe(snapped);
  });
});
