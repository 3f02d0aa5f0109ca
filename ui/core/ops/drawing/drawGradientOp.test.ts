import { describe, expect, it } from 'vitest';
import { getCel } from '../../document/cel';
import { fixtureDocument, layer } from '../../document/documentFixtures';
import { History } from '../../document/history';
import { executeOp } from '../executeOp';

/** An empty 8 × 2 cel; slots 1 and 2 are red and blue, ramp "ramp-a" runs 1, 2, 3. */
function gradientHistory() {
  return new History(
    fixtureDocument({
      width: 8,
      height: 2,
      palette: { colors: [0, 0xff0000ff, 0x0000ffff, 0x00ff00ff] },
      layers: [layer('ink')],
      ramps: [{ id: 'ramp-a', name: 'rgb', indices: [1, 2, 3] }],
    }),
  );
}

function gradient(op: Record<string, unknown>) {
  const history = gradientHistory();
  const result = executeOp(history, {
    op: 'drawGradient',
    layerId: 'ink',
    shape: 'linear',
    from: { x: 0, y: 0 },
    to: { x: 7, y: 0 },
    source: { kind: 'colors', fg: '#ff0000', bg: '#0000ff' },
    ...op,
  });
  return { result, pixels: Array.from(getCel(history.doc, 'ink', 'f1')?.pixels ?? []), history };
}

describe('drawGradient', () => {
  it('keeps fg on the left quarter and bg on the right, mixing only between', () => {
    const { pixels } = gradient({});
    for (const row of [pixels.slice(0, 8), pixels.slice(8)]) {
      expect(row.slice(0, 2)).toEqual([1, 1]);
      expect(row.slice(6)).toEqual([2, 2]);
    }
    expect(new Set(pixels.slice(2, 6))).toEqual(new Set([1, 2]));
  });

  it('makes one hard step at the middle with bands', () => {
    expect(gradient({ bands: true }).pixels.slice(0, 8)).toEqual([1, 1, 1, 1, 2, 2, 2, 2]);
  });

  it('runs a reversed ramp from its last slot to its first', () => {
    const { pixels } = gradient({ source: { kind: 'ramp', rampId: 'ramp-a', reverse: true } });
    expect(pixels[0]).toBe(3);
    expect(pixels[7]).toBe(1);
  });

  it('writes only the masked pixels', () => {
    const { pixels } = gradient({ mask: { rect: { x: 0, y: 1, w: 8, h: 1 } } });
    expect(pixels.slice(0, 8)).toEqual([0, 0, 0, 0, 0, 0, 0, 0]);
    expect(pixels[8]).toBe(1);
  });

  it.each([
    ['mixes fg and bg', false, [1, 2]],
    ['takes the band past the middle', true, [2]],
  ])('between endpoints too far apart to square, still %s', (_case, bands, slots) => {
    const { result, pixels } = gradient({ from: { x: -1e300, y: 0 }, to: { x: 1e300, y: 0 }, bands });
    expect(result).toEqual({ ok: true, changed: 16 });
    expect(new Set(pixels)).toEqual(new Set(slots));
  });

  it.each([
    [{ shape: 'radial' }, 'unknown gradient shape: radial (expected linear)'],
    [{ from: { x: 0, y: 0.5 } }, 'gradient endpoints must be integers, got: 0.5'],
    [{ to: { x: 0, y: 0 } }, 'gradient endpoints must differ (from === to)'],
    [{ source: { kind: 'noise' } }, "gradient source must be {kind:'colors', fg, bg} or {kind:'ramp', rampId}"],
    [{ source: { kind: 'ramp', rampId: 'ramp-z' } }, 'unknown ramp: ramp-z'],
    [{ source: { kind: 'colors', fg: '#123456', bg: '#0000ff' }, palette: 'reject' }, 'color #123456 is not in the palette (palette policy: reject)'],
  ])('refuses %j', (op, error) => {
    const outcome = gradient(op);
    expect(outcome.result).toEqual({ ok: false, error });
    expect(outcome.history.revision).toBe(0);
  });
});
