import { describe, expect, it } from 'vitest';
import { cellRectBetween, resizeCellRect, sliceHandleAt } from './sliceDragGeometry';

const start = { x: 2, y: 2, w: 4, h: 4 };

describe('slice drags', () => {
  it('span the cells between two corners in either order', () => {
    expect(cellRectBetween({ x: 5, y: 1 }, { x: 2, y: 3 })).toEqual({ x: 2, y: 1, w: 4, h: 3 });
  });

  it.each([
    ['se', { x: 8, y: 9 }, { x: 2, y: 2, w: 7, h: 8 }],
    ['nw', { x: 0, y: 1 }, { x: 0, y: 1, w: 6, h: 5 }],
    ['e', { x: 0, y: 9 }, { x: 2, y: 2, w: 1, h: 4 }],
    ['n', { x: 9, y: 7 }, { x: 2, y: 5, w: 4, h: 1 }],
  ] as const)('dragging %s to %j gives %j, never turning inside out', (handle, cell, expected) => {
    expect(resizeCellRect(start, handle, cell)).toEqual(expected);
  });

  it('grab a handle within 7 canvas pixels on both axes', () => {
    expect(sliceHandleAt(start, { x: 67, y: 46 }, 10)).toBe('e');
    expect(sliceHandleAt(start, { x: 68, y: 40 }, 10)).toBeNull();
    expect(sliceHandleAt(start, { x: 13, y: 27 }, 10)).toBe('nw');
  });
});
