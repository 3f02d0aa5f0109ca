import { describe, expect, it } from 'vitest';
import { dragFrameCorner } from './underlayFrameDrag';

const rect = { x: 2, y: 2, w: 8, h: 4 };

describe('underlay frame corner drags', () => {
  it('scales about the opposite corner keeping the aspect ratio, by the larger component', () => {
    expect(dragFrameCorner(rect, 'se', 8, 1)).toEqual({ x: 2, y: 2, w: 16, h: 8 });
    expect(dragFrameCorner(rect, 'nw', 1, -4)).toEqual({ x: -6, y: -2, w: 16, h: 8 });
  });

  it('dragged far past the opposite corner stops at one pixel on the longer side and never flips', () => {
    expect(dragFrameCorner(rect, 'se', -100, -100)).toEqual({ x: 2, y: 2, w: 1, h: 0.5 });
  });
});
