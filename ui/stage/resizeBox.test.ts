import { describe, expect, it } from 'vitest';
import { resizeBox } from './resizeBox';
import type { ResizeEdge } from './resizeEdges';

const start = { x: 100, y: 50, w: 240, h: 380 };

describe('resizeBox', () => {
  it.each<[ResizeEdge, number, number, { x: number; y: number; w: number; h: number }]>([
    ['e', 30, 99, { x: 100, y: 50, w: 270, h: 380 }],
    ['s', 99, -20, { x: 100, y: 50, w: 240, h: 360 }],
    ['w', 40, 0, { x: 140, y: 50, w: 200, h: 380 }],
    ['n', 0, -10, { x: 100, y: 40, w: 240, h: 390 }],
    ['se', 10, 10, { x: 100, y: 50, w: 250, h: 390 }],
    ['nw', -10, -10, { x: 90, y: 40, w: 250, h: 390 }],
  ])('dragging %s by (%s, %s) gives %o', (edge, dx, dy, expected) => {
    expect(resizeBox(start, edge, dx, dy, 120)).toEqual(expected);
  });

  it('stops at the minimum and keeps the opposite edge where it was', () => {
    expect(resizeBox(start, 'w', 500, 0, 120)).toEqual({ x: 220, y: 50, w: 120, h: 380 });
    expect(resizeBox(start, 'ne', 0, 400, 120)).toEqual({ x: 100, y: 310, w: 240, h: 120 });
  });
});
