import { describe, expect, it } from 'vitest';
import type { Quad } from '../core/document/deformer';
import { transformPanelGeometry } from './transformPanelGeometry';

const square: Quad = [
  { x: 2, y: 3 },
  { x: 12, y: 3 },
  { x: 12, y: 23 },
  { x: 2, y: 23 },
];

describe('transformPanelGeometry', () => {
  it('reads a free transform from its corners and sizes percentages by the start corners', () => {
    const doubled: Quad = [
      { x: 2, y: 3 },
      { x: 22, y: 3 },
      { x: 22, y: 43 },
      { x: 2, y: 43 },
    ];
    const geometry = transformPanelGeometry({ kind: 'transform', corners: doubled, srcCorners: square, pivot: { x: 0, y: 0 } });
    expect(geometry).toEqual({ x: 2, y: 3, w: 20, h: 40, angle: 0, skewed: false, percentBase: { w: 10, h: 20 } });
  });

  it('counts a frame that is no parallelogram as skewed and has no percentage base without start corners', () => {
    const dragged: Quad = [square[0], square[1], { x: 15, y: 26 }, square[3]];
    const geometry = transformPanelGeometry({ kind: 'transform', corners: dragged, srcCorners: null, pivot: { x: 0, y: 0 } });
    expect(geometry.skewed).toBe(true);
    expect(geometry.percentBase).toBeNull();
  });

  it.each(['armed', 'floating'] as const)('reads a %s target from its bounds at angle 0', (kind) => {
    const geometry = transformPanelGeometry({ kind, bounds: { x: 4, y: 5, w: 6, h: 7 } });
    expect(geometry).toEqual({ x: 4, y: 5, w: 6, h: 7, angle: 0, skewed: false, percentBase: { w: 6, h: 7 } });
  });
});
