import { describe, expect, it } from 'vitest';
import { bezierSubdivSteps, validateWarpWork } from './warpWorkLimits';

const pin = { src: { x: 0, y: 0 }, dst: { x: 1, y: 1 } };

describe('bezierSubdivSteps', () => {
  it.each([
    [undefined, 8],
    [Number.NaN, 8],
    ['12', 8],
    [0, 1],
    [-5, 1],
    [2.9, 2],
    [64, 64],
    [1e9, 64],
    [Infinity, 64],
  ])('uses %s as %d sub-steps', (subdiv, steps) => {
    expect(bezierSubdivSteps(subdiv)).toBe(steps);
  });

  it.each([
    [64, 64, 64],
    [64, 65, 63],
    [8, 4096, 8],
    [8, 4097, 7],
    [64, 1e6, 1],
  ])('lets %d sub-steps over %d cells draw at most the lattice bound: %d', (subdiv, cells, steps) => {
    expect(bezierSubdivSteps(subdiv, cells)).toBe(steps);
  });
});

describe('validateWarpWork', () => {
  it.each([
    [{ kind: 'bezierMesh', subdiv: 65 }, 'subdiv out of range (max 64)'],
    [{ kind: 'bezierMesh', subdiv: Infinity }, 'subdiv out of range (max 64)'],
    [{ kind: 'bezierMesh', subdiv: '8' }, 'invalid subdiv: 8'],
    [{ kind: 'bezierMesh', subdiv: Number.NaN }, 'invalid subdiv: NaN'],
    [{ kind: 'puppet', pins: Array(257).fill(pin) }, 'puppet has too many pins (max 256)'],
  ])('refuses %j', (params, message) => {
    expect(validateWarpWork(params)).toBe(message);
  });

  it.each([
    [{ kind: 'bezierMesh' }],
    [{ kind: 'bezierMesh', subdiv: 0 }],
    [{ kind: 'bezierMesh', subdiv: 64 }],
    [{ kind: 'puppet', pins: Array(256).fill(pin) }],
    [{ kind: 'rotate', degrees: 1e9 }],
    [null],
  ])('accepts %j', (params) => {
    expect(validateWarpWork(params)).toBeNull();
  });
});
