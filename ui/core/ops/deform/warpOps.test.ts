import { describe, expect, it } from 'vitest';
import { celKey, getCel } from '../../document/cel';
import { cloneDocument } from '../../document/cloneDocument';
import type { Deformer } from '../../document/deformer';
import { cel, fixtureDocument, layer } from '../../document/documentFixtures';
import { History } from '../../document/history';
import type { Layer } from '../../document/layer';
import { executeOp } from '../executeOp';

/** An 8 × 8 picture with no symmetry, so any turn or shift shows. */
const picture = Uint8Array.from({ length: 64 }, (_, i) => {
  const x = i % 8;
  const y = Math.floor(i / 8);
  return x >= 2 && x <= 5 && y >= 1 && y <= 6 && !(x === 5 && y < 4) ? 1 + ((x + 2 * y) % 3) : 0;
});

const rotate = (degrees: number) => ({ kind: 'rotate', degrees });
const pins = (count: number) => Array.from({ length: count }, () => ({ src: { x: 1, y: 1 }, dst: { x: 2, y: 1 } }));
const saved: Deformer[] = [
  { id: 'deformer-turn', name: 'Turn', params: { kind: 'rotate', degrees: 90 } },
  { id: 'deformer-puppet', name: 'Puppet', params: { kind: 'puppet', pins: pins(300) } },
];

function warpHistory(inkFields: Partial<Layer> = {}) {
  return new History(
    fixtureDocument({
      width: 8,
      height: 8,
      palette: { colors: [0, 1, 2, 3] },
      layers: [layer('ink', inkFields)],
      cels: new Map([[celKey('ink', 'f1'), cel('ink', 'f1', picture.slice())]]),
      deformers: saved.map((deformer) => ({ ...deformer })),
    }),
  );
}

function pixelsAfter(op: Record<string, unknown>, inkFields: Partial<Layer> = {}) {
  const history = warpHistory(inkFields);
  const result = executeOp(history, { layerId: 'ink', ...op });
  return { result, pixels: Array.from(getCel(history.doc, 'ink', 'f1')!.pixels), history };
}

/** The picture moved by (dx, dy), with what leaves the canvas dropped. */
function shifted(dx: number, dy: number): number[] {
  return Array.from({ length: 64 }, (_, i) => {
    const x = (i % 8) - dx;
    const y = Math.floor(i / 8) - dy;
    return x >= 0 && x < 8 && y >= 0 && y < 8 ? picture[y * 8 + x] : 0;
  });
}

describe('warping a cel', () => {
  it.each([
    [0.5, 45],
    [2, 180],
    [-0.5, -45],
  ])('applyDeformerTween from 0° to 90° at t %d turns like rotateLayer by %d°', (t, degrees) => {
    const tween = pixelsAfter({ op: 'applyDeformerTween', from: { params: rotate(0) }, to: { deformerId: 'deformer-turn' }, t });
    const turned = pixelsAfter({ op: 'rotateLayer', degrees });
    expect(tween.result).toEqual(turned.result);
    expect(tween.result).toMatchObject({ ok: true });
    expect(tween.pixels).toEqual(turned.pixels);
    expect(tween.pixels).not.toEqual(Array.from(picture));
  });

  it.each([
    ['puppetWarpLayer', { op: 'puppetWarpLayer', pins: [{ src: { x: 3, y: 3 }, dst: { x: 4, y: 5 } }] }],
    ['freeTransformLayer', { op: 'freeTransformLayer', corners: [{ x: 1, y: 2 }, { x: 9, y: 2 }, { x: 9, y: 10 }, { x: 1, y: 10 }] }],
    ['applyDeformer with inline params', { op: 'applyDeformer', params: { kind: 'puppet', pins: [{ src: { x: 0, y: 0 }, dst: { x: 1, y: 2 } }] } }],
  ])('%s moves the whole picture by whole pixels', (_case, op) => {
    const outcome = pixelsAfter(op);
    expect(outcome.pixels).toEqual(shifted(1, 2));
    expect(outcome.result).toEqual({ ok: true, changed: Array.from(picture).filter((v, i) => v !== outcome.pixels[i]).length });
  });

  it('meshWarpLayer and bezierMeshWarpLayer bend through their grids, reading only the grid fields of mesh', () => {
    const moved = [{ x: 1, y: 0 }, { x: 9, y: 0 }, { x: 1, y: 8 }, { x: 9, y: 8 }];
    const mesh = pixelsAfter({ op: 'meshWarpLayer', mesh: { cols: 1, rows: 1, points: moved, note: 'ignored' } });
    expect(mesh.pixels).toEqual(shifted(1, 0));
    const third = (a: { x: number; y: number }, b: { x: number; y: number }, f: number) => ({ x: a.x + (b.x - a.x) * f, y: a.y + (b.y - a.y) * f });
    const edge = (a: (typeof moved)[0], b: (typeof moved)[0]) => ({ h1: third(a, b, 1 / 3), h2: third(a, b, 2 / 3) });
    const bezier = {
      cols: 1,
      rows: 1,
      anchors: moved,
      hEdges: [edge(moved[0], moved[1]), edge(moved[2], moved[3])],
      vEdges: [edge(moved[0], moved[2]), edge(moved[1], moved[3])],
    };
    expect(pixelsAfter({ op: 'bezierMeshWarpLayer', mesh: bezier, subdiv: 2 }).pixels).toEqual(shifted(1, 0));
  });

  it('moves only the masked pixels, landing them over the rest', () => {
    const op = { op: 'puppetWarpLayer', pins: [{ src: { x: 0, y: 0 }, dst: { x: 0, y: 1 } }], mask: { rect: { x: 0, y: 0, w: 4, h: 8 } } };
    const { pixels } = pixelsAfter(op);
    for (let i = 0; i < 64; i++) {
      const x = i % 8;
      expect(pixels[i]).toBe(x < 4 ? shifted(0, 1)[i] : picture[i]);
    }
  });

  it('keeps transparent pixels transparent and opaque ones opaque under alpha lock', () => {
    const { pixels } = pixelsAfter({ op: 'puppetWarpLayer', pins: [{ src: { x: 0, y: 0 }, dst: { x: 3, y: 0 } }] }, { alphaLocked: true });
    for (let i = 0; i < 64; i++) expect(pixels[i] === 0).toBe(picture[i] === 0);
  });

  it('is one undo step that restores the cel', () => {
    const history = warpHistory();
    const before = cloneDocument(history.doc);
    executeOp(history, { op: 'applyDeformer', layerId: 'ink', deformerId: 'deformer-turn' });
    expect(history.undo()).toBe(true);
    expect(history.canUndo).toBe(false);
    expect(history.doc).toEqual(before);
  });

  const mesh3 = { cols: 1, rows: 1, points: [{ x: 0, y: 0 }, { x: 8, y: 0 }, { x: 0, y: 8 }] };
  it.each([
    [{ op: 'meshWarpLayer', mesh: mesh3 }, 'mesh needs 4 points, got 3'],
    [{ op: 'meshWarpLayer', mesh: mesh3, jitter: { strength: 2, seed: 0, target: 'all' } }, 'jitter.strength must be 0..1'],
    [{ op: 'meshWarpLayer', mesh: [1, 2] }, 'mesh must be {cols, rows, points, xs?, ys?}, got: [1,2]'],
    [{ op: 'meshWarpLayer', mesh: { ...mesh3, cols: 0 } }, 'invalid mesh size: 0x1'],
    [{ op: 'meshWarpLayer', mesh: { ...mesh3, cols: { toString: 'x' } } }, 'invalid mesh size: {"toString":"x"}x1'],
    [{ op: 'bezierMeshWarpLayer', mesh: { cols: 1, rows: 1 }, jitter: 'x' }, 'bezier mesh needs 4 anchors'],
    [{ op: 'bezierMeshWarpLayer', mesh: null }, 'invalid bezier mesh size: undefinedxundefined'],
    [{ op: 'puppetWarpLayer', pins: [] }, 'puppet needs at least one pin'],
    [{ op: 'puppetWarpLayer', pins: pins(257) }, 'puppet has too many pins (max 256)'],
    [{ op: 'applyDeformer', deformerId: 'deformer-puppet' }, 'puppet has too many pins (max 256)'],
    [{ op: 'freeTransformLayer', corners: [{ x: 0, y: 0 }] }, 'freeTransform needs 4 finite corners'],
    [{ op: 'applyDeformer', deformerId: 'deformer-none', params: rotate(5) }, 'provide either deformerId or params, not both'],
    [{ op: 'applyDeformer' }, 'need deformerId or params'],
    [{ op: 'applyDeformer', deformerId: 'deformer-none' }, 'unknown deformer: deformer-none'],
    [{ op: 'applyDeformer', params: { kind: 'twist' } }, 'unknown deformer kind: twist'],
    [{ op: 'applyDeformerTween', from: { params: rotate(0) }, to: { params: rotate(9) }, t: 'half' }, 'invalid t: half'],
    [{ op: 'applyDeformerTween', to: { params: rotate(9) }, t: 0.5 }, 'need deformerId or params'],
    [{ op: 'applyDeformerTween', from: { params: { kind: 'mesh', ...mesh3, points: [...mesh3.points, { x: 8, y: 8 }] } }, to: { params: { kind: 'puppet', pins: pins(1) } }, t: 0.5 }, 'cannot tween: deformer kinds or structure differ'],
    [{ op: 'applyDeformer', params: rotate(90), mask: { rect: { x: 9, y: 9, w: 1, h: 1 } } }, 'mask rect does not intersect the canvas'],
    [{ op: 'applyDeformer', layerId: 'gone', params: rotate(90) }, 'unknown layer: gone'],
  ])('refuses %j, changing nothing', (op, error) => {
    const outcome = pixelsAfter(op);
    expect(outcome.result).toEqual({ ok: false, error });
    expect(outcome.pixels).toEqual(Array.from(picture));
    expect(outcome.history.revision).toBe(0);
  });

  it.each([
    [65, 'subdiv out of range (max 64)'],
    ['fine', 'invalid subdiv: fine'],
    [{ toString: 'x' }, 'invalid subdiv: {"toString":"x"}'],
  ])('bounds the Bézier sub-steps: %j', (subdiv, error) => {
    const at = [{ x: 0, y: 0 }, { x: 8, y: 0 }, { x: 0, y: 8 }, { x: 8, y: 8 }];
    const straight = { h1: { x: 0, y: 0 }, h2: { x: 0, y: 0 } };
    const mesh = { cols: 1, rows: 1, anchors: at, hEdges: [straight, straight], vEdges: [straight, straight] };
    expect(pixelsAfter({ op: 'bezierMeshWarpLayer', mesh, subdiv }).result).toEqual({ ok: false, error });
  });
});
