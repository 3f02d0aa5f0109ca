import { describe, expect, it } from 'vitest';
import { cel } from './documentFixtures';
import { celsOpaqueBounds, floatingPixelsBounds, maskBounds, opaqueBounds } from './pixelBounds';
import { unionRect } from './rect';

/** A 4 × 3 picture with pixels at (1, 0) and (2, 2). */
const pixels = Uint8Array.from([0, 5, 0, 0, 0, 0, 0, 0, 0, 0, 7, 0]);

describe('maskBounds and opaqueBounds', () => {
  it('span the set pixels', () => {
    expect(maskBounds(pixels, 4, 3)).toEqual({ x: 1, y: 0, w: 2, h: 3 });
    expect(opaqueBounds(pixels, 4, 3)).toEqual({ x: 1, y: 0, w: 2, h: 3 });
  });

  it('differ on an empty picture', () => {
    expect(maskBounds(new Uint8Array(12), 4, 3)).toEqual({ x: 0, y: 0, w: 0, h: 0 });
    expect(opaqueBounds(new Uint8Array(12), 4, 3)).toBeNull();
  });

  it('count only masked pixels when a mask is given', () => {
    const mask = Uint8Array.from([0, 0, 0, 0, 0, 0, 0, 0, 1, 1, 1, 1]);
    expect(opaqueBounds(pixels, 4, 3, mask)).toEqual({ x: 2, y: 2, w: 1, h: 1 });
    expect(opaqueBounds(pixels, 4, 3, new Uint8Array(12))).toBeNull();
  });
});

describe('floatingPixelsBounds', () => {
  it('spans the non-null cells, moved by the position', () => {
    const rows = [null, ['#000000', null, null], [null, null, 'transparent']];
    expect(floatingPixelsBounds(rows, 3, 3, 10, -2)).toEqual({ x: 10, y: -1, w: 3, h: 2 });
  });

  it('is null for a grid of empty or missing rows', () => {
    expect(floatingPixelsBounds([[null, null]], 2, 2)).toBeNull();
  });
});

describe('celsOpaqueBounds', () => {
  it('unites the images, each counted once', () => {
    const left = Uint8Array.from([1, 0, 0, 0]);
    const right = Uint8Array.from([0, 0, 0, 1]);
    const cels = [cel('a', 'f1', left, 'image-1'), cel('a', 'f2', right, 'image-1'), cel('b', 'f1', left, 'image-2')];
    // The second cel shares the first one's image id, so its pixels are never looked at.
    expect(celsOpaqueBounds(cels, 2, 2)).toEqual({ x: 0, y: 0, w: 1, h: 1 });
    expect(celsOpaqueBounds([cel('a', 'f1', new Uint8Array(4))], 2, 2)).toBeNull();
  });
});

describe('unionRect', () => {
  it('holds both rectangles, or the one that is given', () => {
    const a = { x: 0, y: 0, w: 2, h: 2 };
    const b = { x: 3, y: -1, w: 1, h: 1 };
    expect(unionRect(a, b)).toEqual({ x: 0, y: -1, w: 4, h: 3 });
    expect(unionRect(null, b)).toBe(b);
    expect(unionRect(a, null)).toBe(a);
    expect(unionRect(null, null)).toBeNull();
  });
});
