import { describe, expect, it } from 'vitest';
import { celKey, getCel } from '../../document/cel';
import { cel, fixtureDocument, layer } from '../../document/documentFixtures';
import { History } from '../../document/history';
import { executeOp } from '../executeOp';

/** A 4 × 1 cel of slots 1, 2, 3, 4 and a ramp "ramp-a" of 1, 2, 3 (slot 4 is off the ramp). */
function shadeHistory() {
  return new History(
    fixtureDocument({
      width: 4,
      height: 1,
      palette: { colors: [0, 0x111111ff, 0x222222ff, 0x333333ff, 0x444444ff] },
      layers: [layer('ink')],
      ramps: [{ id: 'ramp-a', name: 'greys', indices: [1, 2, 3] }],
      cels: new Map([[celKey('ink', 'f1'), cel('ink', 'f1', Uint8Array.of(1, 2, 3, 4))]]),
    }),
  );
}

function shade(op: Record<string, unknown>) {
  const history = shadeHistory();
  const result = executeOp(history, { op: 'shadePixels', layerId: 'ink', ...op });
  return { result, pixels: Array.from(getCel(history.doc, 'ink', 'f1')?.pixels ?? []), history };
}

const everywhere = { rect: { x: 0, y: 0, w: 4, h: 1 } };

describe('shadePixels', () => {
  it.each([
    ['clamps a long step at the ramp’s first slot', { ramp: 'ramp-a', step: -5, mask: everywhere }, [1, 1, 1, 4], 2],
    ['moves one place up, held at the end', { ramp: 'ramp-a', step: 1, mask: everywhere }, [2, 3, 3, 4], 2],
    ['follows a listed ramp within the given points', { ramp: { indices: [4, 1] }, step: 1, points: [{ x: 3, y: 0 }, { x: 1, y: 0 }] }, [1, 2, 3, 1], 1],
  ])('%s', (_case, op, pixels, changed) => {
    const outcome = shade(op);
    expect(outcome.result).toEqual({ ok: true, changed });
    expect(outcome.pixels).toEqual(pixels);
  });

  it.each([
    [{ ramp: 'ramp-z', step: 1, mask: everywhere }, 'unknown ramp: ramp-z'],
    [{ ramp: { indices: [1, 0] }, step: 1, mask: everywhere }, 'ramp cannot contain index 0 (the reserved transparent slot)'],
    [{ ramp: { indices: [1, 9] }, step: 1, mask: everywhere }, 'palette index out of range: 9'],
    [{ ramp: 7, step: 1, mask: everywhere }, 'ramp needs at least 2 palette indices'],
    [{ ramp: 'ramp-a', step: 0, mask: everywhere }, 'step must be a non-zero integer, got: 0'],
    [{ ramp: 'ramp-a', step: 1 }, 'shadePixels needs exactly one of points or mask'],
    [{ ramp: 'ramp-a', step: 1, mask: everywhere, points: [] }, 'shadePixels needs exactly one of points or mask'],
  ])('refuses %j', (op, error) => {
    const outcome = shade(op);
    expect(outcome.result).toEqual({ ok: false, error });
    expect(outcome.history.revision).toBe(0);
  });
});
