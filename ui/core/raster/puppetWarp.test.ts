import { describe, expect, it } from 'vitest';
import type { Point } from '../document/point';
import { mlsRigidPoint } from './mlsRigidPoint';
import { numberedPicture } from './pictureFixtures';
import { puppetWarp } from './puppetWarp';
import { rotateQuarterTurns } from './rotatePixels';
import { shiftPixels } from './shiftPixels';

const source = numberedPicture(10, 10);

/** The point turned a quarter turn clockwise on screen about (5, 5). */
const quarterTurn = (p: Point): Point => ({ x: 10 - p.y, y: p.x });

describe('puppetWarp', () => {
  it('leaves the picture as it is without pins', () => {
    const out = puppetWarp(source.pixels, 10, 10, []);
    expect(out).toEqual(source.pixels);
    expect(out).not.toBe(source.pixels);
  });

  it('shifts the whole picture for one pin, pixels far from it included', () => {
    const pin = { src: { x: 1, y: 1 }, dst: { x: 4, y: 3 } };
    expect(puppetWarp(source.pixels, 10, 10, [pin])).toEqual(shiftPixels(source.pixels, 10, 10, 3, 2));
  });

  it('turns the whole picture rigidly when the pins turn about one point', () => {
    const sources = [
      { x: 2, y: 3 },
      { x: 7, y: 2 },
      { x: 6, y: 8 },
    ];
    const pins = sources.map((src) => ({ src, dst: quarterTurn(src) }));
    expect(puppetWarp(source.pixels, 10, 10, pins)).toEqual(rotateQuarterTurns(source.pixels, 10, 10, 1));
  });

  it('keeps the pinned pixel in place while another pin pulls', () => {
    const pins = [
      { src: { x: 2.5, y: 2.5 }, dst: { x: 2.5, y: 2.5 } },
      { src: { x: 7.5, y: 7.5 }, dst: { x: 8.5, y: 7.5 } },
    ];
    const out = puppetWarp(source.pixels, 10, 10, pins);
    expect(out[2 * 10 + 2]).toBe(source.pixels[2 * 10 + 2]);
    expect(out[7 * 10 + 8]).toBe(source.pixels[7 * 10 + 7]);
  });
});

describe('mlsRigidPoint', () => {
  const from = [
    { x: 0, y: 0 },
    { x: 4, y: 0 },
    { x: 0, y: 3 },
  ];

  it('maps a point on a control point exactly onto its partner', () => {
    const to = [
      { x: 1, y: 1 },
      { x: 9, y: 9 },
      { x: -2, y: 5 },
    ];
    expect(mlsRigidPoint({ x: 4, y: 0.00005 }, from, to)).toEqual({ x: 9, y: 9 });
  });

  it('reproduces a rotation plus shift of the control points', () => {
    const turn = (p: Point): Point => ({ x: -p.y + 3, y: p.x - 1 });
    const mapped = mlsRigidPoint({ x: 2, y: 7 }, from, from.map(turn));
    expect(mapped.x).toBeCloseTo(-4, 9);
    expect(mapped.y).toBeCloseTo(1, 9);
  });

  it('keeps the point without control points and shifts it with one', () => {
    expect(mlsRigidPoint({ x: 2, y: 3 }, [], [])).toEqual({ x: 2, y: 3 });
    expect(mlsRigidPoint({ x: 2, y: 3 }, [{ x: 1, y: 1 }], [{ x: 0, y: 5 }])).toEqual({ x: 1, y: 7 });
  });

  it('falls back to the weighted target mean where the source mean sits', () => {
    const symmetric = [
      { x: -1, y: 0 },
      { x: 1, y: 0 },
    ];
    const to = [
      { x: 3, y: 3 },
      { x: 5, y: 3 },
    ];
    expect(mlsRigidPoint({ x: 0, y: 0 }, symmetric, to)).toEqual({ x: 4, y: 3 });
  });
});
