import { describe, expect, it } from 'vitest';
import { clampFloatPosition } from './clampFloatPosition';

describe('clampFloatPosition', () => {
  it.each([
    ['inside the stage', 100, 50, { x: 100, y: 50 }],
    ['past the left edge, 48 px kept', -500, 50, { x: -192, y: 50 }],
    ['past the right edge, 48 px kept', 2000, 50, { x: 752, y: 50 }],
    ['above the top', 100, -30, { x: 100, y: 0 }],
    ['below the bottom, the title bar kept', 100, 900, { x: 100, y: 576 }],
  ])('a window dragged %s', (_case, x, y, expected) => {
    expect(clampFloatPosition(x, y, 240, 800, 600)).toEqual(expected);
  });
});
