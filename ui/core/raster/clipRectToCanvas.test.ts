import { describe, expect, it } from 'vitest';
import { clipRectToCanvas } from './clipRectToCanvas';

describe('clipRectToCanvas', () => {
  it.each([
    [{ x: 2, y: 3, w: 4, h: 5 }, { x: 2, y: 3, w: 4, h: 5 }],
    [{ x: -2, y: -1, w: 4, h: 4 }, { x: 0, y: 0, w: 2, h: 3 }],
    [{ x: 8, y: 8, w: 10, h: 10 }, { x: 8, y: 8, w: 2, h: 2 }],
    [{ x: 10, y: 0, w: 3, h: 3 }, null],
    [{ x: -3, y: 0, w: 3, h: 3 }, null],
  ])('cuts %j to %j on a 10 × 10 canvas', (rect, expected) => {
    expect(clipRectToCanvas(rect, 10, 10)).toEqual(expected);
  });
});
