import { describe, expect, it } from 'vitest';
import { draggedDockHeight, expandedDockHeight } from './dockHeight';

describe('dock height', () => {
  it.each([
    ['follows the pointer', 180, 400, 700, 1000, 270],
    ['folds to 33 at the bottom', 180, 400, 990, 1000, 33],
    ['stops where the panel stack keeps 168 px', 180, 400, 100, 1000, 412],
    ['stays at least 33 high with no stack room', 20, 100, 100, 1000, 33],
  ])('%s', (_case, start, stack, pointerY, windowHeight, expected) => {
    expect(draggedDockHeight(start, stack, pointerY, windowHeight)).toBe(expected);
  });

  it.each([
    ['grows towards the wanted height', 180, 320, 400, 320],
    ['grows only as far as the stack gives', 180, 320, 200, 212],
    ['never shrinks', 400, 320, 600, 400],
  ])('expanding %s', (_case, height, want, stack, expected) => {
    expect(expandedDockHeight(height, want, stack)).toBe(expected);
  });
});
