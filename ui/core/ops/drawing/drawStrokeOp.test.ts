import { describe, expect, it } from 'vitest';
import { celKey, getCel } from '../../document/cel';
import { cel, fixtureDocument, layer } from '../../document/documentFixtures';
import { History } from '../../document/history';
import { executeOp } from '../executeOp';

/** An 8 × 1 cel on "ink": slot 2 at columns 3 and 4, red in slot 1, blue in slot 2. */
function rowHistory() {
  return new History(
    fixtureDocument({
      width: 8,
      height: 1,
      palette: { colors: [0, 0xff0000ff, 0x0000ffff] },
      layers: [layer('ink')],
      cels: new Map([[celKey('ink', 'f1'), cel('ink', 'f1', Uint8Array.of(0, 0, 0, 2, 2, 0, 0, 0))]]),
    }),
  );
}

function stroke(op: Record<string, unknown>) {
  const history = rowHistory();
  const result = executeOp(history, { op: 'drawStroke', layerId: 'ink', ...op });
  return { result, pixels: Array.from(getCel(history.doc, 'ink', 'f1')?.pixels ?? []), history };
}

const across = [
  { x: 6, y: 0 },
  { x: 9, y: 0 },
];

describe('drawStroke', () => {
  it.each([
    ['stops at the canvas edge', { points: across, color: '#ff0000' }, [0, 0, 0, 2, 2, 0, 1, 1], 2],
    ['rolls round with wrap x', { points: across, color: '#ff0000', wrap: 'x' }, [1, 1, 0, 2, 2, 0, 1, 1], 4],
    ['erases without a colour', { points: [{ x: 2, y: 0 }, { x: 4, y: 0 }], erase: true }, [0, 0, 0, 0, 0, 0, 0, 0], 2],
    ['mirrors with its own symmetry', { points: [{ x: 0, y: 0 }], color: '#0000ff', symmetry: { ax2: 8, by2: 1, mirrors: ['x'] } }, [2, 0, 0, 2, 2, 0, 0, 2], 2],
    [
      'paints a custom brush in its own colours',
      { points: [{ x: 1, y: 0 }], brush: { kind: 'custom', w: 2, h: 1, cells: ['#00ff00', '#0000ff'], mode: 'colors' } },
      [3, 2, 0, 2, 2, 0, 0, 0],
      2,
    ],
    [
      'erases a custom colour brush’s silhouette',
      { points: [{ x: 4, y: 0 }], erase: true, brush: { kind: 'custom', w: 2, h: 1, cells: ['#00ff00', null], mode: 'colors' } },
      [0, 0, 0, 0, 2, 0, 0, 0],
      1,
    ],
  ])('%s', (_case, op, pixels, changed) => {
    const outcome = stroke(op);
    expect(outcome.result).toEqual({ ok: true, changed });
    expect(outcome.pixels).toEqual(pixels);
  });

  it('draws a stroke from far off the canvas at once, clipped', () => {
    const outcome = stroke({ points: [{ x: -2_000_000_000, y: 0 }, { x: 1, y: 0 }], color: '#ff0000' });
    expect(outcome.pixels).toEqual([1, 1, 0, 2, 2, 0, 0, 0]);
  });

  it.each([
    [{ points: [], color: '#ff0000' }, 'points must be a non-empty array of {x,y}'],
    [{ points: [{ x: 0.5, y: 0 }], color: '#ff0000' }, 'stroke points must be integers, got: (0.5, 0)'],
    [{ points: [{ x: 0, y: 0 }] }, 'color is required unless erase:true'],
    [
      { points: [{ x: 0, y: 0 }], erase: true, brush: { kind: { toString: 'x' } } },
      'unknown brush kind: {"toString":"x"}',
    ],
    [{ points: [{ x: 0, y: 0 }], color: '#123456', palette: 'reject' }, 'color #123456 is not in the palette (palette policy: reject)'],
    [
      { points: [{ x: 0, y: 0 }], brush: { kind: 'custom', w: 1, h: 1, cells: ['#123456'], mode: 'colors' }, palette: 'reject' },
      'color #123456 is not in the palette (palette policy: reject)',
    ],
  ])('refuses %j', (op, error) => {
    const outcome = stroke(op);
    expect(outcome.result).toEqual({ ok: false, error });
    expect(outcome.history.revision).toBe(0);
  });
});
