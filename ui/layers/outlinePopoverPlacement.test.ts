import { describe, expect, it } from 'vitest';
import { outlinePopoverPlacement } from './outlinePopoverPlacement';

const view = { width: 800, height: 600 };
const size = { width: 268, height: 200 };

describe('outlinePopoverPlacement', () => {
  it.each([
    ['below the badge, right edges aligned', { left: 400, top: 100, right: 420, bottom: 116 }, { left: 152, top: 120 }],
    ['above a badge near the bottom of the window', { left: 400, top: 500, right: 420, bottom: 516 }, { left: 152, top: 296 }],
    ['kept 6 px from the left edge', { left: 10, top: 100, right: 30, bottom: 116 }, { left: 6, top: 120 }],
    ['kept 6 px from the top when it fits nowhere', { left: 400, top: 150, right: 420, bottom: 520 }, { left: 152, top: 6 }],
  ])('opens %s', (_, anchor, place) => {
    expect(outlinePopoverPlacement(anchor, size, view)).toEqual(place);
  });
});
