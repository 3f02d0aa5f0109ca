import { describe, expect, it } from 'vitest';
import { symmetryGroup } from '../../raster/symmetryGroup';
import { skipPixel } from './ditherInk';
import { plotOpPixels } from './plotOpPixels';

describe('plotOpPixels', () => {
  it.each([
    ['the points themselves', [{ x: 2, y: 1 }, { x: 4, y: 3 }], null, null, { x: 2, y: 1, w: 3, h: 3 }],
    ['points wrapped round the edge', [{ x: 9, y: 0 }], null, 'x' as const, { x: 1, y: 0, w: 1, h: 1 }],
    ['mirror images', [{ x: 1, y: 2 }], { ax2: 8, by2: 8, mirrors: ['x' as const] }, null, { x: 1, y: 2, w: 6, h: 1 }],
    ['nothing for points off the canvas', [{ x: -1, y: 0 }], null, null, null],
  ])('answers the rectangle of what it wrote: %s', (_case, points, symmetry, tileMode, drawnIn) => {
    const pixels = new Uint8Array(8 * 8);
    expect(plotOpPixels(pixels, 8, 8, points, 1, symmetryGroup(symmetry), null, tileMode)).toEqual(drawnIn);
    const written = [...pixels.keys()].filter((at) => pixels[at] !== 0);
    const inside = (at: number) => {
      const [x, y] = [at % 8, Math.floor(at / 8)];
      if (!drawnIn) return false;
      return x >= drawnIn.x && x < drawnIn.x + drawnIn.w && y >= drawnIn.y && y < drawnIn.y + drawnIn.h;
    };
    expect(written.filter((at) => !inside(at))).toEqual([]);
  });

  it('leaves skipped pixels out of the rectangle', () => {
    const ink = (x: number) => (x === 0 ? 3 : skipPixel);
    expect(plotOpPixels(new Uint8Array(4), 4, 1, [{ x: 0, y: 0 }, { x: 3, y: 0 }], 1, null, ink)).toEqual({
      x: 0,
      y: 0,
      w: 1,
      h: 1,
    });
  });
});
