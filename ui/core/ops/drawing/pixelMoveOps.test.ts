import { describe, expect, it } from 'vitest';
import { celKey, getCel } from '../../document/cel';
import { cel, fixtureDocument, layer } from '../../document/documentFixtures';
import { History } from '../../document/history';
import { executeOp } from '../executeOp';

/** One 4 × 2 cel on layer "ink": row 0 is 1 2 3 4, row 1 is 5 0 0 6. */
function rowsHistory() {
  return new History(
    fixtureDocument({
      width: 4,
      height: 2,
      palette: { colors: [0, 1, 2, 3, 4, 5, 6] },
      layers: [layer('ink')],
      cels: new Map([[celKey('ink', 'f1'), cel('ink', 'f1', Uint8Array.of(1, 2, 3, 4, 5, 0, 0, 6))]]),
    }),
  );
}

function run(op: Record<string, unknown>) {
  const history = rowsHistory();
  const result = executeOp(history, { layerId: 'ink', ...op });
  return { result, pixels: Array.from(getCel(history.doc, 'ink', 'f1')?.pixels ?? []), revision: history.revision };
}

describe('pixel moves', () => {
  it.each([
    ['translatePixels drops what leaves the canvas', { op: 'translatePixels', dx: 1, dy: 0 }, [0, 1, 2, 3, 0, 5, 0, 0], 7],
    ['translatePixels rolls round with wrap x', { op: 'translatePixels', dx: 1, dy: 0, wrap: 'x' }, [4, 1, 2, 3, 6, 5, 0, 0], 7],
    ['translatePixels rolls round by a shift past exact integers', { op: 'translatePixels', dx: 2 ** 53 + 2, dy: 0, wrap: 'x' }, [3, 4, 1, 2, 0, 6, 5, 0], 8],
    ['translatePixels moves only masked pixels', { op: 'translatePixels', dx: 0, dy: 1, mask: { rect: { x: 0, y: 0, w: 2, h: 1 } } }, [0, 0, 3, 4, 1, 2, 0, 6], 4],
    ['flipPixels mirrors the whole cel', { op: 'flipPixels', axis: 'x' }, [4, 3, 2, 1, 6, 0, 0, 5], 6],
    ['flipPixels stays inside the mask rect', { op: 'flipPixels', axis: 'x', mask: { rect: { x: 1, y: 0, w: 2, h: 1 } } }, [1, 3, 2, 4, 5, 0, 0, 6], 2],
    ['flipPixels turns rows over', { op: 'flipPixels', axis: 'y' }, [5, 0, 0, 6, 1, 2, 3, 4], 8],
    ['mirrorHalf folds left onto right about the centre', { op: 'mirrorHalf', direction: 'l2r' }, [1, 2, 2, 1, 5, 0, 0, 5], 3],
    ['mirrorHalf folds about a given axis', { op: 'mirrorHalf', direction: 'r2l', symmetry: { ax2: 6, by2: 0 } }, [1, 2, 4, 4, 5, 0, 6, 6], 2],
    ['mirrorHalf folds bottom onto top, transparency included', { op: 'mirrorHalf', direction: 'b2t' }, [5, 0, 0, 6, 5, 0, 0, 6], 4],
  ])('%s', (_case, op, pixels, changed) => {
    const outcome = run(op);
    expect(outcome.result).toEqual({ ok: true, changed });
    expect(outcome.pixels).toEqual(pixels);
  });

  it.each([
    [{ op: 'translatePixels', dx: 1.5, dy: 0 }, 'dx/dy must be integers, got: (1.5, 0)'],
    [{ op: 'translatePixels', dx: 1, dy: 0, wrap: 'z' }, 'invalid wrap: "z". One of: x, y, both (omit for a plain bounded canvas)'],
    [{ op: 'translatePixels', dx: 1, dy: 0, wrap: 3 }, 'invalid wrap: 3. One of: x, y, both (omit for a plain bounded canvas)'],
    [{ op: 'flipPixels', axis: 'z' }, 'unknown axis: z (expected x | y)'],
    [{ op: 'flipPixels', axis: 'x', mask: { rect: { x: 9, y: 9, w: 1, h: 1 } } }, 'mask rect does not intersect the canvas'],
    [{ op: 'mirrorHalf', direction: 'up' }, 'unknown direction: up (expected l2r | r2l | t2b | b2t)'],
    [{ op: 'mirrorHalf', direction: 'l2r', symmetry: { ax2: 9, by2: 0 } }, 'symmetry.ax2 must be an integer in 0..8 (doubled pixel units), got: 9'],
    [{ op: 'mirrorHalf', direction: 'l2r', symmetry: { ax2: 4, by2: -1 } }, 'symmetry.by2 must be an integer in 0..4 (doubled pixel units), got: -1'],
    [{ op: 'mirrorHalf', direction: 'l2r', symmetry: 'x' }, 'symmetry must be {ax2, by2, mirrors}, got: x'],
  ])('refuses %j, changing nothing', (op, error) => {
    const outcome = run(op);
    expect(outcome.result).toEqual({ ok: false, error });
    expect(outcome.pixels).toEqual([1, 2, 3, 4, 5, 0, 0, 6]);
    expect(outcome.revision).toBe(0);
  });
});

describe('rotateLayer', () => {
  it('turns a square cel a half turn about its centre, and only the masked pixels with a mask', () => {
    const square = () =>
      new History(
        fixtureDocument({
          palette: { colors: [0, 1, 2, 3, 4] },
          layers: [layer('ink')],
          cels: new Map([[celKey('ink', 'f1'), cel('ink', 'f1', Uint8Array.of(1, 2, 3, 0))]]),
        }),
      );
    const whole = square();
    expect(executeOp(whole, { op: 'rotateLayer', layerId: 'ink', degrees: 180 })).toEqual({ ok: true, changed: 4 });
    expect(Array.from(getCel(whole.doc, 'ink', 'f1')?.pixels ?? [])).toEqual([0, 3, 2, 1]);
    const masked = square();
    const op = { op: 'rotateLayer', layerId: 'ink', degrees: 180, mask: { rect: { x: 0, y: 0, w: 1, h: 1 } } };
    expect(executeOp(masked, op)).toEqual({ ok: true, changed: 2 });
    expect(Array.from(getCel(masked.doc, 'ink', 'f1')?.pixels ?? [])).toEqual([0, 2, 3, 1]);
  });

  it.each([
    [{ degrees: Number.NaN }, 'invalid angle: NaN'],
    [{ degrees: '90' }, 'invalid angle: 90'],
  ])('refuses %j', (fields, error) => {
    expect(run({ op: 'rotateLayer', ...fields }).result).toEqual({ ok: false, error });
  });
});
