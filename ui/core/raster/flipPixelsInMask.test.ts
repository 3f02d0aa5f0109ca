import { describe, expect, it } from 'vitest';
import { flipPixelsInMask } from './flipPixelsInMask';
import { picture, rowsOf } from './pictureFixtures';

describe('flipPixelsInMask', () => {
  it('mirrors the whole canvas without a mask', () => {
    const { pixels, width, height } = picture(['12.', '...', '3..']);
    expect(rowsOf(flipPixelsInMask(pixels, width, height, 'x'), width)).toEqual(['.21', '...', '..3']);
    expect(rowsOf(flipPixelsInMask(pixels, width, height, 'y'), width)).toEqual(['3..', '...', '12.']);
  });

  it('mirrors inside the mask box and keeps pixels outside it', () => {
    const { pixels, width, height } = picture(['91234..8']);
    const mask = Uint8Array.from([0, 0, 1, 1, 1, 1, 0, 0]);
    // Columns 2..5: column 2 goes to 5, column 3 to 4.
    expect(rowsOf(flipPixelsInMask(pixels, width, height, 'x', mask), width)).toEqual(['91.432.8']);
  });

  it('lets a mirrored pixel replace an unmasked one and ignores an empty mask', () => {
    const { pixels, width, height } = picture(['1.3']);
    const mask = Uint8Array.from([1, 0, 1]);
    expect(rowsOf(flipPixelsInMask(pixels, width, height, 'x', Uint8Array.from([1, 1, 0])), width)).toEqual(['.13']);
    expect(rowsOf(flipPixelsInMask(pixels, width, height, 'x', mask), width)).toEqual(['3.1']);
    expect(flipPixelsInMask(pixels, width, height, 'x', new Uint8Array(3))).toEqual(pixels);
  });
});
