import { describe, expect, it } from 'vitest';
import type { BezierMesh } from '../document/deformer';
import type { Point } from '../document/point';
import { bezierMeshFromPoints, gridBezierMesh } from './bezierMeshGrid';
import { bezierMeshWarp } from './bezierMeshWarp';
import { gridPoints, uniformSplitLines } from './meshGrid';
import { meshWarp } from './meshWarp';
import { numberedPicture } from './pictureFixtures';
import { shiftPixels } from './shiftPixels';
import { warpPixels } from './warpPixels';

const source = numberedPicture(12, 12);
const xs = uniformSplitLines(12, 3);
const ys = uniformSplitLines(12, 2);

function moveMesh(mesh: BezierMesh, move: (point: Point) => Point): BezierMesh {
  const edge = (e: { h1: Point; h2: Point }) => ({ h1: move(e.h1), h2: move(e.h2) });
  return { ...mesh, anchors: mesh.anchors.map(move), hEdges: mesh.hEdges.map(edge), vEdges: mesh.vEdges.map(edge) };
}

describe('bezierMeshWarp', () => {
  it('reproduces the picture from a mesh at rest, whatever its sub-steps', () => {
    expect(bezierMeshWarp(source.pixels, 12, 12, gridBezierMesh(xs, ys), undefined)).toEqual(source.pixels);
    expect(bezierMeshWarp(source.pixels, 12, 12, gridBezierMesh(xs, ys), 3)).toEqual(source.pixels);
  });

  it('shifts the whole picture when anchors and handles all move alike', () => {
    const moved = moveMesh(gridBezierMesh(xs, ys), (p) => ({ x: p.x + 2.5, y: p.y - 1 }));
    expect(bezierMeshWarp(source.pixels, 12, 12, moved, 8)).toEqual(shiftPixels(source.pixels, 12, 12, 2, -1));
  });

  it('matches the point mesh when every edge is straight', () => {
    // A 2 × 1 grid over the top-left 6 × 6 pixels, enlarged two times.
    const small = gridPoints([0, 3, 6], [0, 6]);
    const large = small.map((p) => ({ x: 2 * p.x, y: 2 * p.y }));
    const mesh = bezierMeshFromPoints(2, 1, large, [0, 3, 6], [0, 6]);
    const expected = meshWarp(source.pixels, 12, 12, { cols: 2, rows: 1, sources: small, destinations: large });
    expect(bezierMeshWarp(source.pixels, 12, 12, mesh, 4)).toEqual(expected);
  });

  it('bends the picture along a curved edge through warpPixels', () => {
    const mesh = gridBezierMesh([0, 12], [0, 12]);
    // Both handles of the top edge pulled down: the top row sags in the middle.
    mesh.hEdges[0] = { h1: { x: 4, y: 6 }, h2: { x: 8, y: 6 } };
    const out = warpPixels(source.pixels, 12, 12, { kind: 'bezierMesh', mesh });
    // The edge sags to y = 4.5 in the middle; what lies below it is squeezed down from higher rows.
    expect(out[2 * 12 + 6]).toBe(0);
    const sourceRow = (index: number) => Math.floor((index - 1) / 12);
    expect(sourceRow(out[6 * 12 + 6])).toBeLessThan(6);
    expect(out[11 * 12 + 6]).toBe(source.pixels[11 * 12 + 6]);
  });

  it('bounds the sub-steps of a huge or missing count', () => {
    const bent = moveMesh(gridBezierMesh(xs, ys), (p) => ({ x: p.x * 0.9 + Math.sin(p.y), y: p.y }));
    expect(bezierMeshWarp(source.pixels, 12, 12, bent, 1e12)).toEqual(bezierMeshWarp(source.pixels, 12, 12, bent, 64));
    expect(bezierMeshWarp(source.pixels, 12, 12, bent, Number.NaN)).toEqual(
      bezierMeshWarp(source.pixels, 12, 12, bent, undefined),
    );
    expect(bezierMeshWarp(source.pixels, 12, 12, bent, -3)).toEqual(bezierMeshWarp(source.pixels, 12, 12, bent, 1));
  });
});
