import { describe, expect, it } from 'vitest';
import { badgePlacement, sizeBadgeLabel, sizeBadgeRect } from './sizeBadge';

describe('the size badge', () => {
  it.each([
    [{ dx: -3, dy: 0 }, '-3,+0'],
    [{ dx: 2, dy: -1 }, '+2,-1'],
    [null, null],
  ])('offset %j reads %j beside the size', (offset, expected) => {
    expect(sizeBadgeLabel({ w: 4, h: 3 }, offset)).toEqual({ size: '4×3', offset: expected });
  });

  it('labels the selection drag first, else lifted pixels with their offset; nothing during a transform', () => {
    const floating = { x: 2, y: 5, width: 3, height: 2, pixels: [], originX: 5, originY: 5 };
    expect(sizeBadgeRect(false, null, floating)?.label).toEqual({ size: '3×2', offset: '-3,+0' });
    expect(sizeBadgeRect(false, { x: 0, y: 0, w: 7, h: 1 }, floating)?.label).toEqual({ size: '7×1', offset: null });
    expect(sizeBadgeRect(false, null, { ...floating, originX: undefined, originY: undefined })?.label.offset).toBeNull();
    expect(sizeBadgeRect(true, null, floating)).toBeNull();
    // The badge goes at once with floating pixels, and fades after a selection drag.
    expect(sizeBadgeRect(false, null, floating)?.floating).toBe(true);
    expect(sizeBadgeRect(false, { x: 0, y: 0, w: 7, h: 1 }, floating)?.floating).toBe(false);
  });

  it('goes below and right-aligned; above when the bottom is short; left-aligned when the right is cut', () => {
    const anchor = { left: 100, top: 100, right: 200, bottom: 150 };
    const badge = { width: 60, height: 20 };
    const roomy = { left: 0, top: 0, right: 1000, bottom: 1000 };
    expect(badgePlacement(anchor, badge, roomy)).toEqual({ left: 140, top: 158 });
    expect(badgePlacement(anchor, badge, { ...roomy, bottom: 170 })).toEqual({ left: 140, top: 72 });
    expect(badgePlacement(anchor, badge, { ...roomy, right: 180 })).toEqual({ left: 100, top: 158 });
    expect(badgePlacement(anchor, badge, null)).toEqual({ left: 140, top: 158 });
  });
});
