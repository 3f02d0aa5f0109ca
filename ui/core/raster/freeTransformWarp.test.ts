import { describe, expect, it } from 'vitest';
import type { Quad } from '../document/deformer';
import { canvasQuad } from './canvasQuad';
import { freeTransformWarp } from './freeTransformWarp';
import { countNonZero, numberedPicture, picture, rowsOf } from './pictureFixtures';
import { rotateQuarterTurns } from './rotatePixels';
import { shiftPixels } from './shiftPixels';
import { solveHomography } from './solveHomography';

const source = numberedPicture(8, 8);

function quad(...points: [number, number][]): Quad {
  const [a, b, c, d] = points.map(([x, y]) => ({ x, y }));
  return [a, b, c, d];
}

describe('freeTransformWarp', () => {
  it('gives an all-zero picture for collinear corners', () => {
    expect(countNonZero(freeTransformWarp(source.pixels, 8, 8, quad([0, 0], [2, 2], [4, 4], [6, 6])))).toBe(0);
  });

  it('turns each source pixel into a 2 × 2 block when the corners scale the canvas by 2', () => {
    const { pixels } = picture(['12..', '34..', '....', '....']);
    const out = freeTransformWarp(pixels, 4, 4, quad([0, 0], [8, 0], [8, 8], [0, 8]));
    expect(rowsOf(out, 4)).toEqual(['1122', '1122', '3344', '3344']);
  });

  it('moves the whole picture by whole pixels when the corners only shift', () => {
    const corners = quad([1.5, -0.5], [9.5, -0.5], [9.5, 7.5], [1.5, 7.5]);
    expect(freeTransformWarp(source.pixels, 8, 8, corners)).toEqual(shiftPixels(source.pixels, 8, 8, 1, -1));
  });

  it('maps the source quadrilateral given onto the corners', () => {
    // The 2 × 2 block at (2, 2) enlarged onto the top-left 4 × 4 pixels.
    const corners = quad([0, 0], [4, 0], [4, 4], [0, 4]);
    const out = freeTransformWarp(source.pixels, 8, 8, corners, quad([2, 2], [4, 2], [4, 4], [2, 4]));
    expect(out[0]).toBe(source.pixels[2 * 8 + 2]);
    expect(out[3 * 8 + 3]).toBe(source.pixels[3 * 8 + 3]);
    expect(out[4 * 8 + 4]).toBe(source.pixels[4 * 8 + 4]);
  });

  it('samples a turned quadrilateral smoothly', () => {
    const turned = quad([8, 0], [8, 8], [0, 8], [0, 0]);
    expect(freeTransformWarp(source.pixels, 8, 8, turned)).toEqual(rotateQuarterTurns(source.pixels, 8, 8, 1));
  });
});

describe('solveHomography', () => {
  it('maps every destination corner onto its source corner', () => {
    const destinations = quad([1, 0], [9, 2], [7, 8], [0, 6]);
    const sources = canvasQuad(8, 8);
    const h = solveHomography(destinations, sources);
    expect(h).not.toBeNull();
    destinations.forEach(({ x, y }, i) => {
      const [h0, h1, h2, h3, h4, h5, h6, h7] = h ?? [];
      const q = h6 * x + h7 * y + 1;
      expect((h0 * x + h1 * y + h2) / q).toBeCloseTo(sources[i].x, 9);
      expect((h3 * x + h4 * y + h5) / q).toBeCloseTo(sources[i].y, 9);
    });
  });

  it('is the identity for equal corners and none for a singular system', () => {
    expect(solveHomography(canvasQuad(4, 4), canvasQuad(4, 4))).toEqual([1, 0, 0, 0, 1, 0, 0, 0]);
    expect(solveHomography(quad([0, 0], [4, 0], [2, 0], [1, 0]), canvasQuad(4, 4))).toBeNull();
  });
});
