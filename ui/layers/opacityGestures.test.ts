import { describe, expect, it } from 'vitest';
import { draggedOpacity, opacityPopupPlacement } from './opacityGestures';

const view = { width: 800, height: 600 };

describe('opacity gestures', () => {
  it('turns pixels of travel into percents from the start value', () => {
    expect(draggedOpacity(0.5, 30)).toBe(0.8);
    expect(draggedOpacity(0.57, -12.4)).toBe(0.45);
    expect(draggedOpacity(1, 40)).toBe(1.4);
  });

  it('opens the popup below the release point, or above it near the bottom, and inside the right edge', () => {
    expect(opacityPopupPlacement(100, 100, view)).toEqual({ left: 100, top: 106 });
    expect(opacityPopupPlacement(790, 500, view)).toEqual({ left: 624, top: 354 });
  });
});
