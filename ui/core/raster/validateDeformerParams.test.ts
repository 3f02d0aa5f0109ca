import { describe, expect, it } from 'vitest';
import { gridBezierMesh } from './bezierMeshGrid';
import { validateDeformerParams, validateJitter } from './validateDeformerParams';

const point = (x: number, y: number) => ({ x, y });
const points = (n: number) => Array.from({ length: n }, (_, i) => point(i, i));
const quad = [point(0, 0), point(4, 0), point(4, 4), point(0, 4)];
const jitter = { strength: 0.5, seed: 7, target: 'all' };
const restMesh = gridBezierMesh([0, 8, 16], [0, 16]);

describe('validateDeformerParams', () => {
  it.each<[string, unknown]>([
    ['a rotation', { kind: 'rotate', degrees: -30 }],
    ['a mesh with split lines', { kind: 'mesh', cols: 2, rows: 1, points: points(6), xs: [0, 1, 16], ys: [0, 16] }],
    ['a bezier mesh', { kind: 'bezierMesh', mesh: restMesh, subdiv: 'any' }],
    ['a puppet', { kind: 'puppet', pins: [{ src: point(1, 1), dst: point(2, 2) }] }],
    ['a free transform', { kind: 'freeTransform', corners: quad, srcCorners: quad, jitter }],
    ['a jitter with grain 0 and one of null', { kind: 'rotate', degrees: 0, jitter: { ...jitter, grain: 0 } }],
    ['a null jitter', { kind: 'rotate', degrees: 0, jitter: null }],
  ])('accepts %s', (_, params) => {
    expect(validateDeformerParams(params)).toBeNull();
  });

  it.each<[unknown, string]>([
    [null, 'invalid deformer params'],
    [[{ kind: 'rotate' }], 'invalid deformer params'],
    [{ kind: 'warp' }, 'unknown deformer kind: warp'],
    [{}, 'unknown deformer kind: undefined'],
    [{ kind: 'rotate', degrees: Infinity }, 'invalid angle: Infinity'],
    [{ kind: 'rotate', degrees: '90' }, 'invalid angle: 90'],
    [{ kind: 'mesh', cols: 0, rows: 1, points: [] }, 'invalid mesh size: 0x1'],
    [{ kind: 'mesh', cols: 1.5, points: [] }, 'invalid mesh size: 1.5xundefined'],
    [{ kind: 'mesh', cols: 2, rows: 1, points: points(5) }, 'mesh needs 6 points, got 5'],
    [{ kind: 'mesh', cols: 2, rows: 1 }, 'mesh needs 6 points, got undefined'],
    [{ kind: 'mesh', cols: 1, rows: 1, points: [...points(3), point(NaN, 0)] }, 'invalid mesh point'],
    [{ kind: 'mesh', cols: 1, rows: 1, points: [...points(3), null] }, 'invalid mesh point'],
    [{ kind: 'mesh', cols: 2, rows: 1, points: points(6), xs: [0, 16] }, 'xs needs 3 values'],
    [{ kind: 'mesh', cols: 2, rows: 1, points: points(6), xs: [0, NaN, 16] }, 'invalid xs value'],
    [{ kind: 'mesh', cols: 2, rows: 1, points: points(6), xs: [0, 0.5, 10] }, 'xs must ascend by at least 1px'],
    [{ kind: 'mesh', cols: 2, rows: 1, points: points(6), ys: [4, 3] }, 'ys must ascend by at least 1px'],
    [{ kind: 'bezierMesh' }, 'invalid bezier mesh size: undefinedxundefined'],
    [{ kind: 'bezierMesh', mesh: { ...restMesh, rows: 0 } }, 'invalid bezier mesh size: 2x0'],
    [{ kind: 'bezierMesh', mesh: { ...restMesh, anchors: points(5) } }, 'bezier mesh needs 6 anchors'],
    [{ kind: 'bezierMesh', mesh: { ...restMesh, hEdges: [] } }, 'bezier mesh needs 4 hEdges'],
    [{ kind: 'bezierMesh', mesh: { ...restMesh, vEdges: 'none' } }, 'bezier mesh needs 3 vEdges'],
    [{ kind: 'bezierMesh', mesh: { ...restMesh, anchors: [...points(5), {}] } }, 'invalid anchor'],
    [
      { kind: 'bezierMesh', mesh: { ...restMesh, hEdges: [...restMesh.hEdges.slice(1), { h1: point(0, 0) }] } },
      'invalid horizontal edge handle',
    ],
    [
      { kind: 'bezierMesh', mesh: { ...restMesh, vEdges: [...restMesh.vEdges.slice(1), null] } },
      'invalid vertical edge handle',
    ],
    [{ kind: 'bezierMesh', mesh: { ...restMesh, ys: [0] } }, 'ys needs 2 values'],
    [{ kind: 'puppet', pins: [] }, 'puppet needs at least one pin'],
    [{ kind: 'puppet' }, 'puppet needs at least one pin'],
    [{ kind: 'puppet', pins: [{ src: point(1, 1) }] }, 'invalid pin (needs finite src/dst x,y)'],
    [{ kind: 'freeTransform', corners: quad.slice(0, 3) }, 'freeTransform needs 4 finite corners'],
    [
      { kind: 'freeTransform', corners: [...quad.slice(1), point(0, Infinity)] },
      'freeTransform needs 4 finite corners',
    ],
    [{ kind: 'freeTransform', corners: quad, srcCorners: [] }, 'srcCorners must be 4 finite points'],
  ])('refuses %j with the first problem', (params, message) => {
    expect(validateDeformerParams(params)).toBe(message);
  });

  it('checks the jitter before the kind', () => {
    expect(validateDeformerParams({ kind: 'warp', jitter: 3 })).toBe('invalid jitter');
  });
});

describe('validateJitter', () => {
  it.each<[unknown, string | null]>([
    [undefined, null],
    [{ ...jitter, strength: 0, grain: 8 }, null],
    [[], 'invalid jitter'],
    [{ ...jitter, strength: 1.5 }, 'jitter.strength must be 0..1'],
    [{ ...jitter, strength: '0.5' }, 'jitter.strength must be 0..1'],
    [{ ...jitter, seed: 1.5 }, 'jitter.seed must be an integer'],
    [{ ...jitter, target: 'edges' }, 'jitter.target must be one of all/noOutline/texture'],
    [{ ...jitter, grain: -1 }, 'jitter.grain must be 0..8'],
    [{ strength: 2, seed: 'x', target: 'y', grain: 9 }, 'jitter.strength must be 0..1'],
  ])('%j gives %s', (value, message) => {
    expect(validateJitter(value)).toBe(message);
  });
});
