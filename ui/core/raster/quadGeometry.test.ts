import { describe, expect, it } from 'vitest';
import type { Quad } from '../document/deformer';
import { isParallelogram, quadGeometry, quadScalePercent } from './quadGeometry';
import { dragCornerHandle } from './transformHandleDrag';

const quad = (...corners: [number, number][]): Quad => corners.map(([x, y]) => ({ x, y })) as Quad;
const square = quad([0, 0], [10, 0], [10, 10], [0, 10]);

describe('quadGeometry', () => {
  it('reads position from corner 0, size from mean edge lengths and angle from the top edge', () => {
    expect(quadGeometry(quad([2, 3], [12, 3], [10, 9], [4, 9]))).toEqual({
      x: 2,
      y: 3,
      w: 8,
      h: Math.hypot(2, 6),
      angle: 0,
    });
  });

  it.each([
    ['a quarter turn clockwise on screen', quad([10, 0], [10, 10], [0, 10], [0, 0]), 90],
    ['a half turn', quad([10, 10], [0, 10], [0, 0], [10, 0]), 180],
    ['an eighth turn back', quad([0, 0], [5, -5], [10, 0], [5, 5]), -45],
  ])('gives %s as %i degrees', (_, turned, angle) => {
    expect(quadGeometry(turned).angle).toBeCloseTo(angle, 9);
  });
});

describe('isParallelogram', () => {
  it('accepts skewed parallelograms and offsets below the tolerance', () => {
    expect(isParallelogram(quad([0, 0], [10, 0], [15, 10], [5, 10]))).toBe(true);
    expect(isParallelogram(quad([0, 0], [10, 0], [10, 10.00005], [0, 10]))).toBe(true);
  });

  it('rejects a quad whose sides a free corner drag has bent', () => {
    const bent = dragCornerHandle(square, 2, { x: 13, y: 12 }, { shift: false, alt: false, cmd: true }, { x: 5, y: 5 });
    expect(isParallelogram(bent)).toBe(false);
    expect(isParallelogram(quad([0, 0], [10, 0], [10, 10.0002], [0, 10]))).toBe(false);
  });

  it('takes its tolerance as an argument', () => {
    expect(isParallelogram(quad([0, 0], [10, 0], [10.5, 10], [0, 10]), 1)).toBe(true);
    expect(isParallelogram(square, 0)).toBe(false);
  });
});

describe('quadScalePercent', () => {
  it('gives the mean edge lengths as percentages of the source and the top edge angle', () => {
    expect(quadScalePercent(quad([0, 0], [20, 0], [20, 5], [0, 5]), square)).toEqual({ w: 200, h: 50, angle: 0 });
    const turned = quadScalePercent(quad([10, 0], [10, 15], [0, 15], [0, 0]), square);
    expect(turned.w).toBeCloseTo(150, 9);
    expect(turned.h).toBeCloseTo(100, 9);
    expect(turned.angle).toBeCloseTo(90, 9);
  });

  it('reports 100 for a side the source does not have', () => {
    const line = quad([0, 0], [0, 0], [0, 10], [0, 10]);
    expect(quadScalePercent(square, line)).toEqual({ w: 100, h: 100, angle: 0 });
    expect(quadScalePercent(quad([0, 0], [10, 0], [10, 30], [0, 30]), line).h).toBe(300);
  });
});
