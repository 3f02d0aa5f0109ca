import { describe, expect, it } from 'vitest';
import { dragResizeHandle, shadedPieces } from './canvasResizeDrag';

const canvas = { x0: 0, y0: 0, x1: 16, y1: 16 };

describe('canvas-resize handle drags', () => {
  it('moves only the edges the handle names', () => {
    expect(dragResizeHandle(canvas, 'nw', -2, -3, false)).toEqual({ x0: -2, y0: -3, x1: 16, y1: 16 });
    expect(dragResizeHandle(canvas, 'n', 5, -3, false)).toEqual({ x0: 0, y0: -3, x1: 16, y1: 16 });
  });

  it.each([
    [5, 24],
    [-5, 8],
    [-12, 8],
    [13, 32],
  ])('with Shift an e drag of %i cells snaps the width to eights (at least 8): %i', (dx, width) => {
    const draft = dragResizeHandle(canvas, 'e', dx, 0, true);
    expect([draft.x0, draft.x1 - draft.x0]).toEqual([0, width]);
  });

  it('keeps each side between 1 and 200 with the opposite edge fixed', () => {
    expect(dragResizeHandle(canvas, 'e', -40, 0, false)).toMatchObject({ x0: 0, x1: 1 });
    expect(dragResizeHandle(canvas, 'w', -400, 0, false)).toMatchObject({ x0: -184, x1: 16 });
  });

  it('shades what the new rectangle leaves of the canvas, or all of it when they miss', () => {
    expect(shadedPieces({ x0: 2, y0: 0, x1: 20, y1: 10 }, 16, 16)).toEqual([
      { x: 0, y: 10, w: 16, h: 6 },
      { x: 0, y: 0, w: 2, h: 10 },
    ]);
    expect(shadedPieces({ x0: 20, y0: 0, x1: 30, y1: 10 }, 16, 16)).toEqual([{ x: 0, y: 0, w: 16, h: 16 }]);
  });
});
