import { describe, expect, it } from 'vitest';
import { flipOrientationDiagonal, orientationMatrix, viewOrientations, type ViewOrientation } from './viewOrientation';

const o = (rot: 0 | 1 | 2 | 3, flipH = false, flipV = false): ViewOrientation => ({ rot, flipH, flipV });

describe('viewOrientations', () => {
  it('lists the four turns, then the four turns mirrored, each matrix once', () => {
    expect(viewOrientations).toEqual([o(0), o(1), o(2), o(3), o(0, true), o(1, true), o(2, true), o(3, true)]);
    expect(new Set(viewOrientations.map((orientation) => orientationMatrix(orientation).join()))).toHaveProperty('size', 8);
  });
});

describe('orientationMatrix', () => {
  it.each<[ViewOrientation, readonly number[]]>([
    [o(0), [1, 0, 0, 1]],
    [o(1), [0, -1, 1, 0]],
    [o(2), [-1, 0, 0, -1]],
    [o(3), [0, 1, -1, 0]],
    [o(0, true), [-1, 0, 0, 1]],
    [o(1, false, true), [0, -1, -1, 0]],
  ])('%o', (orientation, matrix) => {
    expect(orientationMatrix(orientation)).toEqual(matrix);
  });
});

describe('flipOrientationDiagonal', () => {
  it.each<[string, ViewOrientation, 'main' | 'anti', ViewOrientation]>([
    ['the main diagonal of the plain view is a turn and a flip', o(0), 'main', o(1, true)],
    ['the anti-diagonal of the plain view', o(0), 'anti', o(3, true)],
    ['the main diagonal twice gives the plain view back', o(1, true), 'main', o(0)],
    ['a half turn over the main diagonal', o(2), 'main', o(3, true)],
    ['a vertical flip comes back as its first equal in the list', o(1, false, true), 'main', o(2)],
  ])('%s', (_name, orientation, diagonal, expected) => {
    const flipped = flipOrientationDiagonal(orientation, diagonal);
    expect(flipped).toEqual(expected);
    const [p, q, r, s] = diagonal === 'main' ? [0, 1, 1, 0] : [0, -1, -1, 0];
    const [a, b, c, d] = orientationMatrix(orientation);
    expect(orientationMatrix(flipped)).toEqual([p * a + q * c, p * b + q * d, r * a + s * c, r * b + s * d]);
  });

  it('is its own inverse for every orientation', () => {
    for (const orientation of viewOrientations) {
      const back = flipOrientationDiagonal(flipOrientationDiagonal(orientation, 'anti'), 'anti');
      expect(orientationMatrix(back)).toEqual(orientationMatrix(orientation));
    }
  });
});
