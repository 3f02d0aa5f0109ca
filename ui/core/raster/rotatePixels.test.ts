import { describe, expect, it } from 'vitest';
import { numberedPicture, picture, rowsOf } from './pictureFixtures';
import { rotatePixels, rotateQuarterTurns } from './rotatePixels';

describe('rotateQuarterTurns', () => {
  const { pixels, width, height } = picture(['12', '34']);

  it.each([
    [1, ['31', '42']],
    [2, ['43', '21']],
    [3, ['24', '13']],
    [-1, ['24', '13']],
    [4, ['12', '34']],
  ])('turns %d quarter turns clockwise', (turns, rows) => {
    expect(rowsOf(rotateQuarterTurns(pixels, width, height, turns), width)).toEqual(rows);
  });
});

describe('rotatePixels', () => {
  const square = numberedPicture(16, 16);

  it('turns a square canvas by 90 degrees exactly: the top-left pixel lands top-right', () => {
    const out = rotatePixels(square.pixels, 16, 16, Math.PI / 2);
    expect(out[15]).toBe(square.pixels[0]);
    expect(out).toEqual(rotateQuarterTurns(square.pixels, 16, 16, 1));
    expect(rotatePixels(square.pixels, 16, 16, -Math.PI / 2)).toEqual(rotateQuarterTurns(square.pixels, 16, 16, 3));
    expect(rotatePixels(square.pixels, 16, 16, 2 * Math.PI)).toEqual(square.pixels);
  });

  it('ignores a jitter on an exact quarter turn', () => {
    const jitter = { strength: 1, seed: 7, target: 'all' as const };
    expect(rotatePixels(square.pixels, 16, 16, Math.PI, jitter)).toEqual(rotateQuarterTurns(square.pixels, 16, 16, 2));
  });

  it('samples a quarter turn of a canvas that is not square about its centre', () => {
    const { pixels } = picture(['1234', '5678']);
    // The 2 × 2 middle turns in place; what would come from beyond the canvas is empty.
    expect(rowsOf(rotatePixels(pixels, 4, 2, Math.PI / 2), 4)).toEqual(['.62.', '.73.']);
  });

  it('gives the same picture with a jitter of strength 0 as without one', () => {
    const jitter = { strength: 0, seed: 3, target: 'all' as const };
    expect(rotatePixels(square.pixels, 16, 16, Math.PI / 4, jitter)).toEqual(
      rotatePixels(square.pixels, 16, 16, Math.PI / 4),
    );
  });

  it('keeps the indices of the source and leaves the corners empty at 45 degrees', () => {
    const out = rotatePixels(square.pixels, 16, 16, Math.PI / 4);
    const source = new Set(square.pixels);
    expect(out.every((index) => index === 0 || source.has(index))).toBe(true);
    expect(out[0]).toBe(0);
    expect(out[8 * 16 + 8]).not.toBe(0);
  });

  it('roughens the positions deterministically with an active jitter', () => {
    const jitter = { strength: 1, seed: 11, target: 'all' as const };
    const once = rotatePixels(square.pixels, 16, 16, Math.PI / 4, jitter);
    expect(rotatePixels(square.pixels, 16, 16, Math.PI / 4, jitter)).toEqual(once);
    expect(once).not.toEqual(rotatePixels(square.pixels, 16, 16, Math.PI / 4));
  });
});
