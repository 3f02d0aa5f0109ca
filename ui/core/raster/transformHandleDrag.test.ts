import { describe, expect, it } from 'vitest';
import type { Quad } from '../document/deformer';
import type { Point } from '../document/point';
import { dragCornerHandle, dragEdgeHandle, type TransformModifiers } from './transformHandleDrag';

const quad = (...corners: [number, number][]): Quad =>
  corners.map(([x, y]) => ({ x, y })) as Quad;
const square = quad([0, 0], [10, 0], [10, 10], [0, 10]);
const centre: Point = { x: 5, y: 5 };
const keys = (...held: (keyof TransformModifiers)[]): TransformModifiers => ({
  shift: held.includes('shift'),
  alt: held.includes('alt'),
  cmd: held.includes('cmd'),
});

/** Compares corners to within floating-point noise. */
function expectQuad(actual: Quad, expected: Quad): void {
  actual.forEach((corner, i) => {
    expect(corner.x, `corner ${i} x`).toBeCloseTo(expected[i].x, 9);
    expect(corner.y, `corner ${i} y`).toBeCloseTo(expected[i].y, 9);
  });
}

describe('dragCornerHandle', () => {
  it.each([
    ['snaps 1.95 to 2', { x: 19.5, y: 19.5 }, quad([0, 0], [20, 0], [20, 20], [0, 20])],
    ['keeps 1.7 outside every window', { x: 17, y: 17 }, quad([0, 0], [17, 0], [17, 17], [0, 17])],
    ['projects the pointer onto the diagonal', { x: 24, y: 10 }, quad([0, 0], [17, 0], [17, 17], [0, 17])],
    ['snaps a mirror of −1.04 to −1', { x: -10.4, y: -10.4 }, quad([0, 0], [-10, 0], [-10, -10], [0, -10])],
  ])('scales uniformly about the opposite corner: %s', (_, pointer, expected) => {
    expectQuad(dragCornerHandle(square, 2, pointer, keys(), centre), expected);
  });

  it('scales each axis on its own with shift', () => {
    const result = dragCornerHandle(square, 2, { x: 20, y: 13 }, keys('shift'), centre);
    expectQuad(result, quad([0, 0], [20, 0], [20, 13], [0, 13]));
  });

  it('scales about the pivot with alt, freely with alt and shift', () => {
    expectQuad(
      dragCornerHandle(square, 2, { x: 15, y: 15 }, keys('alt'), centre),
      quad([-5, -5], [15, -5], [15, 15], [-5, 15]),
    );
    // The corner lies straight below the pivot, so the horizontal factor stays 1.
    expectQuad(
      dragCornerHandle(square, 2, { x: 20, y: 20 }, keys('alt', 'shift'), { x: 10, y: 5 }),
      quad([0, -10], [10, -10], [10, 20], [0, 20]),
    );
  });

  it('scales along the edges of the quad, not the screen axes', () => {
    const skewed = quad([0, 0], [10, 0], [15, 10], [5, 10]);
    expectQuad(
      dragCornerHandle(skewed, 2, { x: 30, y: 20 }, keys(), centre),
      quad([0, 0], [20, 0], [30, 20], [10, 20]),
    );
    expectQuad(
      dragCornerHandle(skewed, 0, { x: -15, y: -10 }, keys(), centre),
      quad([-15, -10], [5, -10], [15, 10], [-5, 10]),
    );
  });

  it('moves only the dragged corner with cmd, and the opposite one the other way with cmd and alt', () => {
    const pointer = { x: 13, y: 12 };
    expect(dragCornerHandle(square, 2, pointer, keys('cmd'), centre)).toEqual(quad([0, 0], [10, 0], [13, 12], [0, 10]));
    expect(dragCornerHandle(square, 2, pointer, keys('cmd', 'shift'), centre)).toEqual(
      quad([0, 0], [10, 0], [13, 12], [0, 10]),
    );
    expect(dragCornerHandle(square, 2, pointer, keys('cmd', 'alt'), centre)).toEqual(
      quad([-3, -2], [10, 0], [13, 12], [0, 10]),
    );
  });

  it.each([
    ['its horizontal edge', 2, { x: 14, y: 11 }, quad([0, 0], [10, 0], [14, 10], [-4, 10])],
    ['its vertical edge', 2, { x: 11, y: 7 }, quad([0, 0], [10, 3], [10, 7], [0, 10])],
    ['its horizontal edge from corner 0', 0, { x: 2, y: -1 }, quad([2, 0], [8, 0], [10, 10], [0, 10])],
  ])('slides a corner along %s with cmd, alt and shift', (_, corner, pointer, expected) => {
    expectQuad(dragCornerHandle(square, corner as 0 | 2, pointer, keys('cmd', 'alt', 'shift'), centre), expected);
  });

  it.each([
    ['a collapsed quad', quad([4, 4], [4, 4], [4, 4], [4, 4]), keys()],
    ['a collapsed quad with shift', quad([0, 0], [10, 0], [10, 0], [0, 0]), keys('shift')],
    ['an anchor on the dragged corner', square, keys('alt')],
    [
      'a zero-length edge under cmd, alt and shift',
      quad([0, 0], [10, 0], [10, 10], [10, 10]),
      keys('cmd', 'alt', 'shift'),
    ],
  ])('returns an unchanged copy for %s', (_, start, modifiers) => {
    const result = dragCornerHandle(start, 2, { x: 30, y: 7 }, modifiers, { x: 10, y: 10 });
    expect(result).toEqual(start);
    expect(result).not.toBe(start);
  });

  it('never changes the quad it starts from', () => {
    const start = quad([0, 0], [10, 0], [10, 10], [0, 10]);
    for (const modifiers of [keys(), keys('shift', 'alt'), keys('cmd', 'alt'), keys('cmd', 'alt', 'shift')]) {
      dragCornerHandle(start, 1, { x: 14, y: -3 }, modifiers, centre);
      dragEdgeHandle(start, 1, { x: 14, y: -3 }, modifiers, centre);
    }
    expect(start).toEqual(square);
  });
});

describe('dragEdgeHandle', () => {
  it.each([
    ['no modifiers', keys()],
    ['shift, which changes nothing here', keys('shift')],
  ])('stretches across the edge about the opposite edge with %s', (_, modifiers) => {
    expectQuad(
      dragEdgeHandle(square, 0, { x: 5, y: -10 }, modifiers, centre),
      quad([0, -10], [10, -10], [10, 10], [0, 10]),
    );
    expectQuad(
      dragEdgeHandle(square, 0, { x: 9, y: -9.5 }, modifiers, centre),
      quad([0, -10], [10, -10], [10, 10], [0, 10]),
    );
  });

  it('stretches about the pivot with alt', () => {
    expectQuad(
      dragEdgeHandle(square, 1, { x: 15, y: 7 }, keys('alt'), centre),
      quad([-5, 0], [15, 0], [15, 10], [-5, 10]),
    );
  });

  it('moves the edge by the pointer offset with cmd, and the opposite edge the other way with alt', () => {
    const pointer = { x: 8, y: -4 };
    expect(dragEdgeHandle(square, 0, pointer, keys('cmd'), centre)).toEqual(quad([3, -4], [13, -4], [10, 10], [0, 10]));
    expect(dragEdgeHandle(square, 0, pointer, keys('cmd', 'alt'), centre)).toEqual(
      quad([3, -4], [13, -4], [7, 14], [-3, 14]),
    );
  });

  it('skews along the edge itself with cmd and shift', () => {
    expectQuad(
      dragEdgeHandle(square, 0, { x: 8, y: -4 }, keys('cmd', 'shift'), centre),
      quad([3, 0], [13, 0], [10, 10], [0, 10]),
    );
    expectQuad(
      dragEdgeHandle(square, 3, { x: -4, y: 7 }, keys('cmd', 'shift'), centre),
      quad([0, 2], [10, 0], [10, 10], [0, 12]),
    );
  });

  it.each([
    ['a flat quad', quad([0, 0], [10, 0], [10, 0], [0, 0]), keys()],
    ['a pivot on the edge', square, keys('alt')],
    ['a zero-length edge under cmd and shift', quad([5, 0], [5, 0], [10, 10], [0, 10]), keys('cmd', 'shift')],
  ])('returns an unchanged copy for %s', (_, start, modifiers) => {
    const result = dragEdgeHandle(start, 0, { x: 7, y: -6 }, modifiers, { x: 5, y: 0 });
    expect(result).toEqual(start);
    expect(result).not.toBe(start);
  });
});
