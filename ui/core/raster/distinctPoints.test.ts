import { describe, expect, it } from 'vitest';
import { DistinctPoints } from './distinctPoints';

describe('DistinctPoints', () => {
  it('keeps each position once, at its first place, and finds it', () => {
    const points = new DistinctPoints();
    expect([points.add({ x: 2, y: -3 }), points.add({ x: 0, y: 0 }), points.add({ x: 2, y: -3 })]).toEqual([
      true,
      true,
      false,
    ]);
    expect(points.items).toEqual([{ x: 2, y: -3 }, { x: 0, y: 0 }]);
    expect([points.indexOf(0, 0), points.indexOf(-3, 2)]).toEqual([1, -1]);
  });

  it('tells far-off positions apart that one packed number per position would confuse', () => {
    const points = new DistinctPoints();
    points.add({ x: 2 ** 26, y: 0 });
    points.add({ x: 0, y: 1 });
    points.add({ x: -1e12, y: 5 });
    expect(points.items).toHaveLength(3);
    expect(points.indexOf(-1e12, 5)).toBe(2);
  });
});
