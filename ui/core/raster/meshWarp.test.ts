import { describe, expect, it } from 'vitest';
import type { MeshParams } from '../document/deformer';
import type { Point } from '../document/point';
import { gridPoints, uniformSplitLines } from './meshGrid';
import { meshWarp } from './meshWarp';
import { countNonZero, numberedPicture, picture, rowsOf } from './pictureFixtures';
import { shiftPixels } from './shiftPixels';
import { warpPixels } from './warpPixels';
import { warpTriangles } from './warpTriangles';

const source = numberedPicture(8, 8);
const restPoints = gridPoints(uniformSplitLines(8, 2), uniformSplitLines(8, 2));

function movedMesh(move: (point: Point, index: number) => Point, fields: Partial<MeshParams> = {}): MeshParams {
  return { kind: 'mesh', cols: 2, rows: 2, points: restPoints.map(move), ...fields };
}

describe('mesh warp', () => {
  it.each([
    [0.5, 0, 0, 0],
    [1.5, -0.5, 1, -1],
    [-2.5, 3, -3, 3],
  ])('moves the whole picture by whole pixels when every point moves by (%d, %d)', (dx, dy, sx, sy) => {
    const out = warpPixels(source.pixels, 8, 8, movedMesh((p) => ({ x: p.x + dx, y: p.y + dy })));
    expect(out).toEqual(shiftPixels(source.pixels, 8, 8, sx, sy));
  });

  it('shifts pixels outside a grid that does not span the canvas too', () => {
    const params = movedMesh((p) => ({ x: p.x / 2 + 1, y: p.y / 2 }), { xs: [0, 2, 4], ys: [0, 2, 4] });
    expect(warpPixels(source.pixels, 8, 8, params)).toEqual(shiftPixels(source.pixels, 8, 8, 1, 0));
  });

  it('stretches the cells toward a dragged point', () => {
    // One cell over the top-left 2 × 2 pixels, pulled out to 4 × 4: every pixel becomes a 2 × 2 block.
    const { pixels } = picture(['1256', '3478', '9abc', 'defg']);
    const mesh = { cols: 1, rows: 1, sources: gridPoints([0, 2], [0, 2]), destinations: gridPoints([0, 4], [0, 4]) };
    expect(rowsOf(meshWarp(pixels, 4, 4, mesh), 4)).toEqual(['1122', '1122', '3344', '3344']);
  });

  it('cuts the picture off outside a grid that does not span the canvas', () => {
    const mesh = { cols: 1, rows: 1, sources: gridPoints([0, 4], [0, 4]), destinations: gridPoints([0, 4], [0, 5]) };
    const out = meshWarp(source.pixels, 8, 8, mesh);
    expect(out[0]).toBe(source.pixels[0]);
    expect(out[7]).toBe(0);
    expect(out[7 * 8]).toBe(0);
  });

  it('draws nothing for a cell folded flat', () => {
    const line = [0, 1, 2, 3].map((i) => ({ x: i, y: i }));
    const mesh = { cols: 1, rows: 1, sources: gridPoints([0, 8], [0, 8]), destinations: line };
    expect(countNonZero(meshWarp(source.pixels, 8, 8, mesh))).toBe(0);
  });
});

describe('warpTriangles', () => {
  const s = [
    { x: 0, y: 0 },
    { x: 4, y: 0 },
    { x: 0, y: 4 },
  ];

  it('gives an empty output without triangles', () => {
    expect(countNonZero(warpTriangles(source.pixels, 8, 8, [], 3, 2))).toBe(0);
    expect(warpTriangles(source.pixels, 8, 8, [], 3, 2)).toHaveLength(6);
  });

  it('reads a triangle that is only moved pixel for pixel while the others bend', () => {
    const moved = { s0: s[0], s1: s[1], s2: s[2], d0: { x: 4, y: 4 }, d1: { x: 8, y: 4 }, d2: { x: 4, y: 8 } };
    const still = { s0: s[0], s1: s[1], s2: s[2], d0: s[0], d1: { x: 4, y: 0.5 }, d2: s[2] };
    const out = warpTriangles(source.pixels, 8, 8, [moved, still], 8, 8);
    expect(out[4 * 8 + 4]).toBe(source.pixels[0]);
    expect(out[5 * 8 + 6]).toBe(source.pixels[1 * 8 + 2]);
    expect(out[7 * 8 + 7]).toBe(0);
  });

  it('lets a later triangle cover an earlier one', () => {
    const first = { s0: s[0], s1: s[1], s2: s[2], d0: s[0], d1: s[1], d2: s[2] };
    const later = { ...first, s0: { x: 4, y: 4 }, s1: { x: 8, y: 4 }, s2: { x: 4, y: 8 } };
    const out = warpTriangles(source.pixels, 8, 8, [first, later], 8, 8);
    expect(out[0]).toBe(source.pixels[4 * 8 + 4]);
  });
});
