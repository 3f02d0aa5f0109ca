import { describe, expect, it } from 'vitest';
import { picture, rowsOf } from './pictureFixtures';
import { shiftPixels } from './shiftPixels';

describe('shiftPixels', () => {
  const row = picture(['1234']);

  it('drops what leaves a bounded canvas and wraps it round on a wrapping axis', () => {
    expect(rowsOf(shiftPixels(row.pixels, 4, 1, 3, 0), 4)).toEqual(['...1']);
    expect(rowsOf(shiftPixels(row.pixels, 4, 1, 3, 0, null, 'x'), 4)).toEqual(['2341']);
    expect(rowsOf(shiftPixels(row.pixels, 4, 1, 3, 0, null, 'y'), 4)).toEqual(['...1']);
  });

  it('moves overlapping pixels exactly and wraps both axes', () => {
    const { pixels, width } = picture(['12.', '3..', '...']);
    expect(rowsOf(shiftPixels(pixels, width, 3, 1, 0), width)).toEqual(['.12', '.3.', '...']);
    expect(rowsOf(shiftPixels(pixels, width, 3, -1, -1, null, 'both'), width)).toEqual(['..3', '...', '2.1']);
  });

  it('moves only masked pixels, which replace the unmasked pixels they land on', () => {
    const { pixels, width } = picture(['1234']);
    const mask = Uint8Array.from([1, 1, 0, 0]);
    expect(rowsOf(shiftPixels(pixels, width, 1, 2, 0, mask), width)).toEqual(['..12']);
    expect(rowsOf(shiftPixels(pixels, width, 1, 1, 0, mask), width)).toEqual(['.124']);
  });

  it('returns a copy when nothing moves', () => {
    const out = shiftPixels(row.pixels, 4, 1, 0, 0);
    expect(out).not.toBe(row.pixels);
    expect(out).toEqual(row.pixels);
  });
});
