import { describe, expect, it } from 'vitest';
import { blitPixels } from './blitPixels';
import { picture, rowsOf } from './pictureFixtures';

describe('blitPixels', () => {
  const part = picture(['12', '.3']);

  it('puts the non-zero pixels down at the offset and clips on a bounded canvas', () => {
    expect(rowsOf(blitPixels(part.pixels, 2, 2, 3, 3, 1, 1), 3)).toEqual(['...', '.12', '..3']);
    expect(rowsOf(blitPixels(part.pixels, 2, 2, 3, 3, 2, -1), 3)).toEqual(['...', '...', '...']);
    expect(rowsOf(blitPixels(part.pixels, 2, 2, 3, 3, -1, 0), 3)).toEqual(['2..', '3..', '...']);
  });

  it('wraps on the axes the tile mode wraps only', () => {
    expect(rowsOf(blitPixels(part.pixels, 2, 2, 3, 3, 2, 2, 'both'), 3)).toEqual(['3..', '...', '2.1']);
    expect(rowsOf(blitPixels(part.pixels, 2, 2, 3, 3, 2, 2, 'x'), 3)).toEqual(['...', '...', '2.1']);
  });

  it('lets a later source pixel win where two land on one target', () => {
    const wide = picture(['1234']);
    expect(rowsOf(blitPixels(wide.pixels, 4, 1, 2, 1, 0, 0, 'x'), 2)).toEqual(['34']);
  });
});
