import { describe, expect, it } from 'vitest';
import type { Symmetry, SymmetryMirror, TileMode } from '../document/document';
import { mirrorPoints } from './mirrorPoints';
import { createSymmetry, fitDiagonalSymmetry, orderMirrors } from './symmetry';
import { symmetryGroup } from './symmetryGroup';
import { symmetryGuideLines } from './symmetryGuideLines';

function symmetry(ax2: number, by2: number, mirrors: SymmetryMirror[]): Symmetry {
  return { ax2, by2, mirrors };
}

/** The images of (x, y) as [x, y] pairs, in the order written. */
function images(sym: Symmetry, x: number, y: number, size = 16, mode?: TileMode): number[][] {
  const group = symmetryGroup(sym);
  if (!group) throw new Error('no group');
  const out = new Int32Array(16);
  const count = mirrorPoints(group, x, y, size, size, out, mode);
  return Array.from({ length: count }, (_, i) => [out[2 * i], out[2 * i + 1]]);
}

describe('symmetryGroup', () => {
  it.each<[SymmetryMirror[], number]>([
    [['x'], 2],
    [['x', 'y'], 4],
    [['x', 'd'], 8],
    [['y', 'a'], 8],
    [['d'], 2],
    [['d', 'a'], 4],
  ])('closes %j into %d transforms, identity first', (mirrors, count) => {
    const group = symmetryGroup(symmetry(16, 16, mirrors));
    expect(group?.count).toBe(count);
    expect(Array.from(group?.mats.subarray(0, 4) ?? [])).toEqual([1, 0, 0, 1]);
  });

  it('is null when symmetry is off or only unusable diagonals are chosen', () => {
    expect(symmetryGroup(undefined)).toBeNull();
    expect(symmetryGroup(createSymmetry(16, 16))).toBeNull();
    expect(symmetryGroup(symmetry(15, 16, ['d']))).toBeNull();
    expect(symmetryGroup(symmetry(15, 16, ['x', 'd']))?.count).toBe(2);
  });

  it('hands out one cached group per axis point and mirrors', () => {
    const first = symmetryGroup(symmetry(10, 12, ['x', 'y']));
    expect(symmetryGroup(symmetry(10, 12, ['y', 'x']))).toBe(first);
    expect(symmetryGroup(symmetry(10, 14, ['x', 'y']))).not.toBe(first);
  });
});

describe('mirrorPoints', () => {
  it('repeats a pixel across both axes, the pixel itself first', () => {
    expect(images(symmetry(16, 16, ['x', 'y']), 2, 5)).toEqual([
      [2, 5],
      [13, 5],
      [2, 10],
      [13, 10],
    ]);
  });

  it('gives eight positions with a diagonal', () => {
    const points = images(symmetry(16, 16, ['x', 'y', 'd']), 2, 5);
    expect(points).toHaveLength(8);
    expect(points).toContainEqual([5, 2]);
  });

  it('writes a pixel on an odd axis once', () => {
    expect(images(symmetry(15, 16, ['x']), 7, 3)).toEqual([[7, 3]]);
  });

  it('skips images that fall between pixels', () => {
    // With ax2 odd and by2 even a diagonal image of a pixel centre lands on a pixel border.
    const group = { ax2: 15, by2: 16, mats: Int8Array.of(1, 0, 0, 1, 0, 1, 1, 0), count: 2 };
    const out = new Int32Array(16);
    expect(mirrorPoints(group, 2, 5, 16, 16, out)).toBe(1);
  });

  it('drops images off a bounded canvas and wraps them on a tiled one', () => {
    const sym = symmetry(4, 4, ['x']);
    expect(images(sym, 0, 0, 8)).toEqual([[0, 0], [3, 0]]);
    expect(images(sym, 5, 0, 8)).toEqual([[5, 0]]);
    expect(images(sym, 5, 0, 8, 'x')).toEqual([[5, 0], [6, 0]]);
  });
});

describe('fitDiagonalSymmetry', () => {
  it('moves the horizontal axis half a pixel for a diagonal', () => {
    const fitted = fitDiagonalSymmetry(symmetry(15, 16, ['d']), 16);
    expect(fitted.by2).toBe(17);
    expect(symmetryGroup(fitted)?.count).toBe(2);
    expect(fitDiagonalSymmetry(symmetry(15, 32, ['a']), 16).by2).toBe(31);
  });

  it('leaves a symmetry that needs nothing as the same object', () => {
    const plain = symmetry(15, 16, ['x', 'y']);
    expect(fitDiagonalSymmetry(plain, 16)).toBe(plain);
    const even = symmetry(16, 16, ['d']);
    expect(fitDiagonalSymmetry(even, 16)).toBe(even);
  });
});

describe('orderMirrors', () => {
  it('keeps the known kinds once, in canonical order', () => {
    expect(orderMirrors(['a', 'x', 'q', 'x', 'd'])).toEqual(['x', 'd', 'a']);
  });
});

describe('symmetryGuideLines', () => {
  it('draws every mirror of the group, marking the implied ones', () => {
    const lines = symmetryGuideLines(symmetry(16, 12, ['x', 'd']), 16, 16);
    expect(lines).toEqual([
      { x0: 8, y0: 0, x1: 8, y1: 16, derived: false },
      { x0: 0, y0: 6, x1: 16, y1: 6, derived: true },
      { x0: -24, y0: -26, x1: 40, y1: 38, derived: false },
      { x0: -24, y0: 38, x1: 40, y1: -26, derived: true },
    ]);
  });

  it('draws nothing while symmetry is off', () => {
    expect(symmetryGuideLines(createSymmetry(16, 16), 16, 16)).toEqual([]);
  });
});
