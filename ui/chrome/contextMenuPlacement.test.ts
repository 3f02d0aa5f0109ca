import { describe, expect, it } from 'vitest';
import { contextMenuPlacement, type MenuPlacementInput } from './contextMenuPlacement';

// A 200 × 120 menu in an 800 × 600 window.
const at = (x: number, y: number, align: MenuPlacementInput['align'] = 'point') =>
  contextMenuPlacement({ x, y, width: 200, height: 120, align, windowWidth: 800, windowHeight: 600 });

describe('contextMenuPlacement', () => {
  it.each<[string, { left: number; top: number }, { left: number; top: number }]>([
    ['opens at the pointer where it fits', at(100, 100), { left: 100, top: 100 }],
    ['opens left of and above the pointer at the lower-right corner', at(790, 590), { left: 590, top: 470 }],
    ['opens left of the pointer near the right edge', at(700, 100), { left: 500, top: 100 }],
    ['opens above the pointer near the bottom edge', at(100, 500), { left: 100, top: 380 }],
    ['ends at the pointer with align "end"', at(500, 100, 'end'), { left: 300, top: 100 }],
    ['keeps 4 px from the left edge with align "end"', at(50, 100, 'end'), { left: 4, top: 100 }],
  ])('%s', (_name, placed, expected) => {
    expect(placed).toEqual(expected);
  });

  it('stays 4 px inside a window smaller than it would need', () => {
    expect(contextMenuPlacement({ x: 50, y: 50, width: 200, height: 120, align: 'point', windowWidth: 150, windowHeight: 100 })).toEqual({
      left: 4,
      top: 4,
    });
  });

  it('never comes closer than 4 px to any edge, wherever the pointer is', () => {
    for (let x = 0; x <= 800; x += 25) {
      for (let y = 0; y <= 600; y += 25) {
        for (const align of ['point', 'end'] as const) {
          const { left, top } = at(x, y, align);
          expect(left).toBeGreaterThanOrEqual(4);
          expect(top).toBeGreaterThanOrEqual(4);
          expect(left + 200).toBeLessThanOrEqual(796);
          expect(top + 120).toBeLessThanOrEqual(596);
        }
      }
    }
  });
});
