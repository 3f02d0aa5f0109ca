import { describe, expect, it } from 'vitest';
import { normalizeIsoShape, type IsoSolidRequest } from './normalizeIsoShape';

const cube = (changes: IsoSolidRequest = {}): IsoSolidRequest => ({
  shape: 'cube',
  x: 8,
  y: 12,
  ratio: [2, 1],
  size: { w: 8, d: 8, h: 4 },
  ...changes,
});
const cylinder = (changes: IsoSolidRequest = {}): IsoSolidRequest => ({
  shape: 'cylinder',
  x: 8,
  y: 12,
  ratio: [2, 1],
  size: { dia: 8, h: 4 },
  ...changes,
});

describe('normalizeIsoShape', () => {
  it('brings a cube and a round solid into drawing form', () => {
    expect(normalizeIsoShape(cube({ chamfer: 2, edges: true }))).toEqual({
      ok: true,
      solid: { shape: 'cube', x: 8, y: 12, rw: 2, h: 4, wire: false, edges: true, w: 8, d: 8, chamfer: 2 },
    });
    expect(normalizeIsoShape(cylinder({ shape: 'cone', ratio: [3, 1], size: { dia: 12, h: 1 }, wire: true }))).toEqual({
      ok: true,
      solid: { shape: 'cone', x: 8, y: 12, rw: 3, h: 1, wire: true, edges: false, dia: 12 },
    });
  });

  it('drops edges from a wireframe and defaults the chamfer to 0', () => {
    const result = normalizeIsoShape(cube({ wire: true, edges: true }));
    expect(result).toMatchObject({ ok: true, solid: { wire: true, edges: false, chamfer: 0 } });
  });

  it.each([
    ['an unknown shape', cube({ shape: 'sphere' }), 'unknown iso shape: sphere (expected cube | cylinder | cone)'],
    ['a fractional origin', cube({ x: 1.5 }), 'iso shape origin must be integers, got: (1.5, 12)'],
    ['an absent origin', cube({ y: undefined }), 'iso shape origin must be integers, got: (8, undefined)'],
    ['ratio 2:2', cube({ ratio: [2, 2] }), 'unsupported ratio: 2:2 (presets: 2:1, 3:1, 1:1)'],
    ['a three-number ratio', cube({ ratio: [2, 1, 1] }), 'unsupported ratio: [2,1,1] (presets: 2:1, 3:1, 1:1)'],
    ['a text ratio', cube({ ratio: '2:1' }), 'unsupported ratio: "2:1" (presets: 2:1, 3:1, 1:1)'],
    ['an absent ratio', cube({ ratio: undefined }), 'unsupported ratio: undefined (presets: 2:1, 3:1, 1:1)'],
    ['a cube size list', cube({ size: [8, 8, 4] }), 'size must be {w, d, h} for cube (positive integers in px)'],
    ['a null cone size', cylinder({ shape: 'cone', size: null }), 'size must be {dia, h} for cone (positive integers in px)'],
    [
      'a cube size with dia',
      cube({ size: { w: 8, dia: 8, h: 4 } }),
      "unknown size key 'dia' for iso shape 'cube'. Accepted: w, d, h",
    ],
    [
      'a cylinder size with w',
      cylinder({ size: { dia: 8, h: 4, w: 2 } }),
      "unknown size key 'w' for iso shape 'cylinder'. Accepted: dia, h",
    ],
    ['a zero height', cube({ size: { w: 8, d: 8, h: 0 } }), 'size.h must be a positive integer, got: 0'],
    ['a missing depth', cube({ size: { w: 8, h: 4 } }), 'size.d must be a positive integer, got: undefined'],
    ['w 7 at 2:1', cube({ size: { w: 7, d: 8, h: 4 } }), 'w must be a multiple of 2 (ratio 2:1)'],
    ['d 4 at 3:1', cube({ ratio: [3, 1], size: { w: 6, d: 4, h: 4 } }), 'd must be a multiple of 3 (ratio 3:1)'],
    ['a negative chamfer', cube({ chamfer: -2 }), 'chamfer must be a non-negative integer, got: -2'],
    ['a null chamfer', cube({ chamfer: null }), 'chamfer must be a non-negative integer, got: null'],
    ['an odd chamfer at 2:1', cube({ chamfer: 1 }), 'chamfer must be a multiple of 2 (ratio 2:1)'],
    ['chamfer 4 on w 8, d 8', cube({ chamfer: 4 }), 'chamfer must be at most 2 for w=8 d=8 (ratio 2:1)'],
    [
      'any chamfer on a thin cube',
      cube({ size: { w: 2, d: 8, h: 4 }, chamfer: 2 }),
      'chamfer must be at most 0 for w=2 d=8 (ratio 2:1)',
    ],
    ['chamfer 0 on a cylinder', cylinder({ chamfer: 0 }), 'chamfer is only for cube (cylinder is already round)'],
    ['dia 6 at 2:1', cylinder({ size: { dia: 6, h: 4 } }), 'dia must be a multiple of 4 (ratio 2:1)'],
    ['a fractional dia', cylinder({ size: { dia: 7.5, h: 4 } }), 'size.dia must be a positive integer, got: 7.5'],
    ['a huge height', cube({ size: { w: 8, d: 8, h: 1e9 } }), 'size.h must be at most 65536 px, got: 1000000000'],
    ['a huge dia', cylinder({ size: { dia: 65540, h: 4 } }), 'size.dia must be at most 65536 px, got: 65540'],
  ])('refuses %s', (_, request, error) => {
    expect(normalizeIsoShape(request)).toEqual({ ok: false, error });
  });

  it('allows the largest chamfer and a solid of the largest size', () => {
    expect(normalizeIsoShape(cube({ chamfer: 2 })).ok).toBe(true);
    expect(normalizeIsoShape(cube({ ratio: [1, 1], size: { w: 65536, d: 65536, h: 65536 } })).ok).toBe(true);
  });
});
