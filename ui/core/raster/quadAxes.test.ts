import { describe, expect, it } from 'vitest';
import type { Quad } from '../document/deformer';
import { basisCoordinates, scaleQuadAlongAxes } from './quadAxes';

describe('basisCoordinates', () => {
  it('solves a point in a skewed basis', () => {
    expect(basisCoordinates({ x: 2, y: 0 }, { x: 1, y: 1 }, { x: 5, y: 3 })).toEqual({ a: 1, b: 3 });
  });

  it('has no answer for parallel or vanishing axes', () => {
    expect(basisCoordinates({ x: 2, y: 1 }, { x: -4, y: -2 }, { x: 1, y: 1 })).toBeNull();
    expect(basisCoordinates({ x: 0, y: 0 }, { x: 0, y: 1 }, { x: 1, y: 1 })).toBeNull();
  });
});

describe('scaleQuadAlongAxes', () => {
  const skewed: Quad = [
    { x: 0, y: 0 },
    { x: 10, y: 0 },
    { x: 15, y: 10 },
    { x: 5, y: 10 },
  ];

  it('scales each corner along the two axes about the origin', () => {
    const result = scaleQuadAlongAxes(skewed, { x: 0, y: 0 }, { x: 10, y: 0 }, { x: 5, y: 10 }, 2, 0.5);
    expect(result).toEqual([
      { x: 0, y: 0 },
      { x: 20, y: 0 },
      { x: 22.5, y: 5 },
      { x: 2.5, y: 5 },
    ]);
  });

  it('leaves the corners in place when the axes cannot be solved', () => {
    const result = scaleQuadAlongAxes(skewed, { x: 3, y: 3 }, { x: 1, y: 0 }, { x: 2, y: 0 }, 2, 2);
    expect(result).toEqual(skewed);
    expect(result[0]).not.toBe(skewed[0]);
  });
});
