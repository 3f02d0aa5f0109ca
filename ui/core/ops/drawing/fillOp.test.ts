import { describe, expect, it } from 'vitest';
import { celKey, getCel } from '../../document/cel';
import { cel, fixtureDocument, layer } from '../../document/documentFixtures';
import { History } from '../../document/history';
import { executeOp } from '../executeOp';

/**
 * A 5 × 3 picture. Layer "art" has a wall of slot 2 in column 1 and a dot
 * in column 3; layer "top" is empty and sits over it.
 */
function wallHistory() {
  const art = Uint8Array.of(0, 2, 0, 0, 0, 0, 2, 0, 2, 0, 0, 2, 0, 0, 0);
  return new History(
    fixtureDocument({
      width: 5,
      height: 3,
      palette: { colors: [0, 0xff0000ff, 0x0000ffff] },
      layers: [layer('art'), layer('top')],
      cels: new Map([[celKey('art', 'f1'), cel('art', 'f1', art)]]),
    }),
  );
}

function fill(op: Record<string, unknown>) {
  const history = wallHistory();
  const result = executeOp(history, { op: 'fill', color: '#ff0000', ...op });
  const layerId = typeof op.layerId === 'string' ? op.layerId : 'art';
  return { result, pixels: Array.from(getCel(history.doc, layerId, 'f1')?.pixels ?? []), history };
}

describe('fill', () => {
  it.each([
    ['the region left of the wall', { layerId: 'art', x: 0, y: 0 }, [1, 2, 0, 0, 0, 1, 2, 0, 2, 0, 1, 2, 0, 0, 0], 3],
    ['across the left edge with wrap x', { layerId: 'art', x: 0, y: 0, wrap: 'x' }, [1, 2, 1, 1, 1, 1, 2, 1, 2, 1, 1, 2, 1, 1, 1], 11],
    ['the seed region and its mirror image, each as it was', { layerId: 'art', x: 0, y: 0, symmetry: { ax2: 5, by2: 3, mirrors: ['x'] } }, [1, 2, 1, 1, 1, 1, 2, 1, 2, 1, 1, 2, 1, 1, 1], 11],
    ['on an empty layer, reading the region from all layers', { layerId: 'top', x: 0, y: 0, sampleAllLayers: true }, [1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0], 3],
    ['nothing when the seed is outside the mask', { layerId: 'art', x: 0, y: 0, mask: { rect: { x: 2, y: 0, w: 3, h: 3 } } }, [0, 2, 0, 0, 0, 0, 2, 0, 2, 0, 0, 2, 0, 0, 0], 0],
  ])('fills %s', (_case, op, pixels, changed) => {
    const outcome = fill(op);
    expect(outcome.result).toEqual({ ok: true, changed });
    expect(outcome.pixels).toEqual(pixels);
  });

  it.each([
    [{ layerId: 'art', x: 5, y: 0 }, 'fill origin out of bounds: (5, 0)'],
    [{ layerId: 'art', x: 0 }, 'fill origin must be integers, got: (0, undefined)'],
    [{ layerId: 'art', x: 0, y: 0, dither: { bg: 'transparent', pattern: 'x' } }, 'unknown dither pattern: x (expected d18 | d14 | d12 | d34 | d78)'],
    [{ layerId: 'art', x: 0, y: 0, color: '#00ff00', palette: 'reject' }, 'color #00ff00 is not in the palette (palette policy: reject)'],
    [{ layerId: 'art', x: 0, y: 0, wrap: 'xy' }, 'invalid wrap: "xy". One of: x, y, both (omit for a plain bounded canvas)'],
  ])('refuses %j', (op, error) => {
    const outcome = fill(op);
    expect(outcome.result).toEqual({ ok: false, error });
    expect(outcome.history.revision).toBe(0);
  });
});
