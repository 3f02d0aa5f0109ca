import { describe, expect, it } from 'vitest';
import type { BezierEdge, BezierMesh } from '../document/deformer';
import type { Point } from '../document/point';
import { gridBezierMesh } from './bezierMeshGrid';
import { bezierMeshLineSplit, insertBezierMeshLine, removeBezierMeshLine } from './bezierMeshLines';
import { validateBezierMesh } from './validateDeformerParams';

const point = (x: number, y: number) => ({ x, y });

/** A 2 × 2 mesh over a 16 × 16 canvas with bent curves and a moved anchor. */
function bentMesh(): BezierMesh {
  const mesh = gridBezierMesh([0, 8, 16], [0, 8, 16]);
  mesh.anchors[4] = point(9, 7);
  mesh.hEdges[0] = { h1: point(3, -2), h2: point(6, 1) };
  mesh.hEdges[3] = { h1: point(11, 9), h2: point(13, 6) };
  mesh.vEdges[1] = { h1: point(10, 2), h2: point(7, 5) };
  mesh.vEdges[5] = { h1: point(17, 11), h2: point(15, 14) };
  return mesh;
}

function cubicAt(start: Point, edge: BezierEdge, end: Point, t: number): Point {
  const u = 1 - t;
  const [a, b, c, d] = [u * u * u, 3 * u * u * t, 3 * u * t * t, t * t * t];
  return {
    x: a * start.x + b * edge.h1.x + c * edge.h2.x + d * end.x,
    y: a * start.y + b * edge.h1.y + c * edge.h2.y + d * end.y,
  };
}

function expectPointsClose(actual: readonly Point[], expected: readonly Point[]): void {
  expect(actual).toHaveLength(expected.length);
  actual.forEach((p, i) => {
    expect(p.x).toBeCloseTo(expected[i].x, 9);
    expect(p.y).toBeCloseTo(expected[i].y, 9);
  });
}

function handles(edges: readonly BezierEdge[]): Point[] {
  return edges.flatMap((edge) => [edge.h1, edge.h2]);
}

function expectMeshesClose(actual: BezierMesh | null, expected: BezierMesh): void {
  expect(actual).not.toBeNull();
  if (!actual) return;
  expect([actual.cols, actual.rows]).toEqual([expected.cols, expected.rows]);
  expectPointsClose(actual.anchors, expected.anchors);
  expectPointsClose(handles(actual.hEdges), handles(expected.hEdges));
  expectPointsClose(handles(actual.vEdges), handles(expected.vEdges));
}

describe('bezierMeshLineSplit', () => {
  it('cuts each crossed edge on its curve', () => {
    const mesh = bentMesh();
    const split = bezierMeshLineSplit(mesh, 'x', 0, 0.25);
    expect(split?.mids).toHaveLength(3);
    expect(split?.edges).toHaveLength(2);
    const onCurve = cubicAt(mesh.anchors[0], mesh.hEdges[0], mesh.anchors[1], 0.25);
    expectPointsClose([split?.mids[0] ?? point(NaN, NaN)], [onCurve]);
  });

  it('runs a straight line through a mesh at rest', () => {
    const split = bezierMeshLineSplit(gridBezierMesh([0, 8, 16], [0, 12]), 'y', 0, 0.5);
    expectPointsClose(split?.mids ?? [], [point(0, 6), point(8, 6), point(16, 6)]);
    const thirds = [point(8 / 3, 6), point(16 / 3, 6), point(32 / 3, 6), point(40 / 3, 6)];
    expectPointsClose(handles(split?.edges ?? []), thirds);
  });

  it('refuses a cell index outside the mesh', () => {
    expect(bezierMeshLineSplit(bentMesh(), 'x', 2, 0.5)).toBeNull();
    expect(bezierMeshLineSplit(bentMesh(), 'y', -1, 0.5)).toBeNull();
  });
});

describe('insertBezierMeshLine', () => {
  it('adds a column that keeps every curve in place', () => {
    const mesh = bentMesh();
    const result = insertBezierMeshLine(mesh, 16, 16, 'x', 0, 0.25);
    expect(result && validateBezierMesh(result)).toBeNull();
    expect(result?.cols).toBe(3);
    // Without split lines of its own the mesh had uniform ones; now it carries them with the new line.
    expect(result?.xs).toEqual([0, 2, 8, 16]);
    expect(result).not.toHaveProperty('ys');
    // The top edge's two halves trace the old curve.
    const [a0, a1, a2] = result?.anchors ?? [];
    const [left, right] = result?.hEdges ?? [];
    const old = (t: number) => cubicAt(mesh.anchors[0], mesh.hEdges[0], mesh.anchors[1], t);
    expectPointsClose([cubicAt(a0, left, a1, 0.5), cubicAt(a1, right, a2, 0.5)], [old(0.125), old(0.625)]);
  });

  it('adds a row, splitting the vertical edges of that row', () => {
    const result = insertBezierMeshLine(bentMesh(), 16, 16, 'y', 1, 0.5);
    expect(result && validateBezierMesh(result)).toBeNull();
    expect(result?.ys).toEqual([0, 8, 12, 16]);
    expect(result?.rows).toBe(3);
  });

  it.each([
    ['closer than a pixel to the cell edge', 0.1],
    ['outside the cell', 1.5],
    ['not a number', Number.NaN],
  ])('refuses a line %s', (_, t) => {
    expect(insertBezierMeshLine(bentMesh(), 16, 16, 'x', 1, t)).toBeNull();
  });

  it.each([
    ['x', 0, 0.25],
    ['x', 1, 0.5],
    ['y', 0, 0.75],
    ['y', 1, 0.3],
  ] as const)('is undone by removing the line again (%s, cell %d, at %d)', (axis, cell, t) => {
    const mesh = bentMesh();
    const inserted = insertBezierMeshLine(mesh, 16, 16, axis, cell, t);
    if (!inserted) throw new Error('the line was refused');
    expectMeshesClose(removeBezierMeshLine(inserted, 16, 16, axis, cell + 1), mesh);
  });
});

describe('removeBezierMeshLine', () => {
  it('refuses the first and the last line', () => {
    expect(removeBezierMeshLine(bentMesh(), 16, 16, 'x', 0)).toBeNull();
    expect(removeBezierMeshLine(bentMesh(), 16, 16, 'y', 2)).toBeNull();
  });

  it('merges the cells around a line and keeps the other axis as it was', () => {
    const mesh = { ...bentMesh(), ys: [0, 6, 16] };
    const result = removeBezierMeshLine(mesh, 16, 16, 'x', 1);
    expect(result && validateBezierMesh(result)).toBeNull();
    expect(result?.xs).toEqual([0, 16]);
    expect(result?.ys).toEqual([0, 6, 16]);
    expect(result?.cols).toBe(1);
  });
});
