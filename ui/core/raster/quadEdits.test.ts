import { describe, expect, it } from 'vitest';
import type { Quad } from '../document/deformer';
import { applyQuadEdits } from './quadEdits';

const quad = (...corners: [number, number][]): Quad => corners.map(([x, y]) => ({ x, y })) as Quad;
const square = quad([0, 0], [10, 0], [10, 10], [0, 10]);
const centre = { x: 5, y: 5 };

function expectQuad(actual: Quad, expected: Quad): void {
  actual.forEach((corner, i) => {
    expect(corner.x, `corner ${i} x`).toBeCloseTo(expected[i].x, 9);
    expect(corner.y, `corner ${i} y`).toBeCloseTo(expected[i].y, 9);
  });
}

describe('applyQuadEdits', () => {
  it.each([
    ['w 20 with the ratio locked', { w: 20 }, true, quad([0, 0], [20, 0], [20, 20], [0, 20])],
    ['w 20 with the ratio free', { w: 20 }, false, quad([0, 0], [20, 0], [20, 10], [0, 10])],
    ['h 5 with the ratio locked', { h: 5 }, true, quad([0, 0], [5, 0], [5, 5], [0, 5])],
    ['w and h together, which the lock leaves alone', { w: 20, h: 30 }, true, quad([0, 0], [20, 0], [20, 30], [0, 30])],
    ['x alone', { x: 3 }, false, quad([3, 0], [13, 0], [13, 10], [3, 10])],
    [
      'a move, then a resize from the moved corner',
      { x: 5, y: -2, w: 20 },
      false,
      quad([5, -2], [25, -2], [25, 8], [5, 8]),
    ],
    ['nothing', {}, true, square],
  ])('applies %s', (_, edits, lockRatio, expected) => {
    expectQuad(applyQuadEdits(square, edits, { pivot: centre, lockRatio }), expected);
  });

  it('scales along the edges of the quad', () => {
    const turned = quad([10, 0], [10, 10], [0, 10], [0, 0]);
    expectQuad(
      applyQuadEdits(turned, { w: 20 }, { pivot: centre, lockRatio: false }),
      quad([10, 0], [10, 20], [0, 20], [0, 0]),
    );
  });

  it('turns to an absolute angle about the pivot, which the move does not carry along', () => {
    expectQuad(
      applyQuadEdits(square, { angle: 90 }, { pivot: centre, lockRatio: false }),
      quad([10, 0], [10, 10], [0, 10], [0, 0]),
    );
    const turned = quad([10, 0], [10, 10], [0, 10], [0, 0]);
    expectQuad(applyQuadEdits(turned, { angle: 90 }, { pivot: centre, lockRatio: false }), turned);
    expectQuad(
      applyQuadEdits(square, { x: 10, angle: 90 }, { pivot: centre, lockRatio: false }),
      quad([10, 10], [10, 20], [0, 20], [0, 10]),
    );
  });

  it('skips the resize of a quad without width or height but still moves it', () => {
    const flat = quad([0, 0], [10, 0], [10, 0], [0, 0]);
    expect(applyQuadEdits(flat, { x: 1, w: 20, h: 5 }, { pivot: centre, lockRatio: true })).toEqual(
      quad([1, 0], [11, 0], [11, 0], [1, 0]),
    );
  });

  it('returns a new quad and leaves the input alone', () => {
    const start = quad([0, 0], [10, 0], [10, 10], [0, 10]);
    const result = applyQuadEdits(start, {}, { pivot: centre, lockRatio: false });
    expect(result).not.toBe(start);
    expect(result[0]).not.toBe(start[0]);
    applyQuadEdits(start, { x: 4, w: 3, angle: 30 }, { pivot: centre, lockRatio: true });
    expect(start).toEqual(square);
  });
});
