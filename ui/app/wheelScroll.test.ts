import { describe, expect, it } from 'vitest';
import { WheelScroll, wheelZoomSize } from './wheelScroll';

describe('wheel scrolling', () => {
  it('applies whole pixels only and carries the rest', () => {
    const wheel = new WheelScroll();
    expect(wheel.take(0.4, 0.6, false)).toEqual({ x: 0, y: 0 });
    expect(wheel.take(0.4, 0.6, false)).toEqual({ x: 0, y: 1 });
    expect(wheel.take(0.4, -0.3, false)).toEqual({ x: 1, y: 0 });
    expect(wheel.take(-2.5, -0.5, false)).toEqual({ x: -2, y: 0 });
    expect(wheel.take(0, -0.5, false)).toEqual({ x: 0, y: -1 });
  });

  it('turns a vertical wheel sideways with Shift, but keeps a sideways delta as it is', () => {
    const wheel = new WheelScroll();
    expect(wheel.take(0, 30, true)).toEqual({ x: 30, y: 0 });
    expect(wheel.take(5, 30, true)).toEqual({ x: 5, y: 30 });
  });
});

describe('wheel zoom', () => {
  it.each([
    [16, -100, 16 * Math.exp(0.2)],
    [16, 100, 16 * Math.exp(-0.2)],
    [16, 5, 16 * Math.exp(-0.05)],
    [40, -20, 40],
    [1, 20, 1],
  ])('size %d with deltaY %d gives %f', (size, delta, expected) => {
    expect(wheelZoomSize(size, delta, 1, 40)).toBeCloseTo(expected, 9);
  });
});
