import { describe, expect, it } from 'vitest';
import type { DeformerParams } from '../document/deformer';
import { bezierMeshFromPoints, gridBezierMesh } from './bezierMeshGrid';
import { interpolateDeformerParams } from './interpolateDeformerParams';
import { gridPoints, uniformSplitLines } from './meshGrid';
import { restDeformerParams } from './restDeformerParams';
import { roundHalfDown } from './roundHalfDown';
import { withJitter } from './withJitter';

const point = (x: number, y: number) => ({ x, y });
const jitter = { strength: 0.5, seed: 3, target: 'all' as const };

function mesh(points = gridPoints([0, 8, 16], [0, 16]), fields: Partial<DeformerParams> = {}): DeformerParams {
  return { kind: 'mesh', cols: 2, rows: 1, points, ...fields } as DeformerParams;
}

describe('restDeformerParams', () => {
  it('puts mesh nodes back on their source grid', () => {
    const bent = mesh([point(1, 1), point(9, 2), point(15, 0), point(0, 17), point(8, 16), point(16, 16)], {
      ys: [2, 14],
      jitter,
    });
    expect(restDeformerParams(bent, 16, 16)).toEqual({
      kind: 'mesh',
      cols: 2,
      rows: 1,
      points: gridPoints([0, 8, 16], [2, 14]),
      ys: [2, 14],
    });
  });

  it('rests every other kind', () => {
    const pins: DeformerParams = { kind: 'puppet', pins: [{ src: point(1, 2), dst: point(5, 5) }] };
    expect(restDeformerParams(pins, 8, 8)).toEqual({ kind: 'puppet', pins: [{ src: point(1, 2), dst: point(1, 2) }] });
    expect(restDeformerParams({ kind: 'rotate', degrees: 45, jitter }, 8, 8)).toEqual({ kind: 'rotate', degrees: 0 });
    const corners = [point(1, 1), point(9, 0), point(8, 8), point(0, 9)] as const;
    expect(restDeformerParams({ kind: 'freeTransform', corners: [...corners] }, 8, 4)).toEqual({
      kind: 'freeTransform',
      corners: [point(0, 0), point(8, 0), point(8, 4), point(0, 4)],
    });
    const source = [point(2, 2), point(6, 2), point(6, 6), point(2, 6)] as const;
    const rested = restDeformerParams({ kind: 'freeTransform', corners: [...corners], srcCorners: [...source] }, 8, 8);
    expect(rested).toEqual({ kind: 'freeTransform', corners: [...source], srcCorners: [...source] });
  });

  it('rebuilds a bezier mesh at rest over its own lines', () => {
    const bent = gridBezierMesh([0, 4, 8], [0, 8]);
    bent.anchors[1] = point(5, 1);
    bent.xs = [0, 4, 8];
    const rested = restDeformerParams({ kind: 'bezierMesh', mesh: bent, subdiv: 4 }, 8, 8);
    const restMesh = { ...gridBezierMesh([0, 4, 8], [0, 8]), xs: [0, 4, 8] };
    expect(rested).toEqual({ kind: 'bezierMesh', mesh: restMesh, subdiv: 4 });
  });
});

describe('interpolateDeformerParams', () => {
  it('blends every number, beyond the ends too', () => {
    expect(interpolateDeformerParams({ kind: 'rotate', degrees: 0 }, { kind: 'rotate', degrees: 90 }, 0.25)).toEqual({
      kind: 'rotate',
      degrees: 22.5,
    });
    const from = mesh();
    const to = mesh(gridPoints([0, 8, 16], [0, 16]).map((p) => point(p.x + 2, p.y)));
    const pose = interpolateDeformerParams(from, to, 1.5);
    expect(pose?.kind === 'mesh' && pose.points[0]).toEqual(point(3, 0));
  });

  it('takes the jitter of the end, else of the start', () => {
    const plain: DeformerParams = { kind: 'rotate', degrees: 0 };
    const other = { ...jitter, seed: 9 };
    expect(interpolateDeformerParams({ ...plain, jitter }, { ...plain, jitter: other }, 0.5)?.jitter).toEqual(other);
    expect(interpolateDeformerParams({ ...plain, jitter }, plain, 0.5)?.jitter).toEqual(jitter);
    expect(interpolateDeformerParams(plain, plain, 0.5)).not.toHaveProperty('jitter');
  });

  it.each<[string, DeformerParams, DeformerParams]>([
    ['different kinds', { kind: 'rotate', degrees: 0 }, mesh()],
    ['split lines on one side only', mesh(undefined, { xs: [0, 8, 16] }), mesh()],
    ['other split lines', mesh(undefined, { xs: [0, 8, 16] }), mesh(undefined, { xs: [0, 9, 16] })],
    [
      'different pin counts',
      { kind: 'puppet', pins: [{ src: point(0, 0), dst: point(0, 0) }] },
      { kind: 'puppet', pins: [] },
    ],
    [
      'source corners on one side only',
      { kind: 'freeTransform', corners: [point(0, 0), point(1, 0), point(1, 1), point(0, 1)] },
      {
        kind: 'freeTransform',
        corners: [point(0, 0), point(1, 0), point(1, 1), point(0, 1)],
        srcCorners: [point(0, 0), point(1, 0), point(1, 1), point(0, 1)],
      },
    ],
    [
      'bezier meshes of other sizes',
      { kind: 'bezierMesh', mesh: gridBezierMesh([0, 8, 16], [0, 16]) },
      { kind: 'bezierMesh', mesh: gridBezierMesh([0, 16], [0, 16]) },
    ],
  ])('refuses %s', (_, from, to) => {
    expect(interpolateDeformerParams(from, to, 0.5)).toBeNull();
  });

  it('accepts split lines that differ by rounding only', () => {
    const from = mesh(undefined, { xs: [0, 8, 16] });
    const to = mesh(undefined, { xs: [0, 8 + 1e-12, 16] });
    expect(interpolateDeformerParams(from, to, 0.5)).not.toBeNull();
  });

  it('blends bezier anchors and handles', () => {
    const from = gridBezierMesh([0, 8], [0, 8]);
    const to = bezierMeshFromPoints(1, 1, [point(0, 0), point(8, 0), point(0, 8), point(12, 12)]);
    const pose = interpolateDeformerParams(
      { kind: 'bezierMesh', mesh: from, subdiv: 2 },
      { kind: 'bezierMesh', mesh: to },
      0.5,
    );
    const anchors = [point(0, 0), point(8, 0), point(0, 8), point(10, 10)];
    expect(pose).toMatchObject({ subdiv: 2, mesh: { anchors } });
    // The bottom edge's second handle runs from (16/3, 8) to (8, 32/3).
    const handle = pose?.kind === 'bezierMesh' ? pose.mesh.hEdges[1].h2 : point(NaN, NaN);
    expect(handle.x).toBeCloseTo(20 / 3, 12);
    expect(handle.y).toBeCloseTo(28 / 3, 12);
  });
});

describe('withJitter', () => {
  it('sets or drops the jitter on a copy', () => {
    const plain: DeformerParams = { kind: 'rotate', degrees: 10 };
    const jittered = withJitter(plain, jitter);
    expect(jittered).toEqual({ ...plain, jitter });
    expect(plain).not.toHaveProperty('jitter');
    expect(withJitter(jittered, null)).toEqual(plain);
    expect(withJitter(plain, undefined)).toBe(plain);
  });
});

describe('grid functions', () => {
  it('space split lines evenly without rounding', () => {
    expect(uniformSplitLines(10, 3)).toEqual([0, 10 / 3, 20 / 3, 10]);
    expect(gridPoints([0, 5], [1, 2])).toEqual([point(0, 1), point(5, 1), point(0, 2), point(5, 2)]);
  });

  it('put straight handles at thirds', () => {
    const rest = gridBezierMesh([0, 6], [0, 3]);
    expect(rest.hEdges).toEqual([
      { h1: point(2, 0), h2: point(4, 0) },
      { h1: point(2, 3), h2: point(4, 3) },
    ]);
    expect(rest.vEdges[1]).toEqual({ h1: point(6, 1), h2: point(6, 2) });
    expect(rest).not.toHaveProperty('xs');
  });
});

describe('roundHalfDown', () => {
  it.each([
    [2.5, 2],
    [-2.5, -3],
    [2.6, 3],
    [0.5, 0],
    [-0.5, -1],
    [0.5 + 1e-10, 0],
    [3, 3],
  ])('%d → %d', (value, expected) => {
    expect(roundHalfDown(value)).toBe(expected);
  });
});
