import { describe, expect, it } from 'vitest';
import { tooltipPosition, type TooltipSide } from './tooltipPosition';

describe('tooltipPosition', () => {
  const anchor = { left: 100, top: 50, right: 140, bottom: 70 };
  it.each<[TooltipSide, object]>([
    ['right', { left: 147, top: 60 }],
    ['left', { left: 93, top: 60, right: 'auto' }],
    ['bottom', { left: 120, top: 77 }],
    ['top', { left: 120, top: 43, bottom: 'auto' }],
  ])('%s of the anchor, 7 px off its edge', (side, expected) => {
    expect(tooltipPosition(anchor, side)).toEqual(expected);
  });
});
