import { describe, expect, it } from 'vitest';
import { fixtureDocument } from '../document/documentFixtures';
import type { Slice } from '../document/slice';
import { autotileBaseRect, autotileLayout, autotileTileOrigin } from './autotileLayout';

const canvas = (width: number, height: number, slices: Slice[] = []) => fixtureDocument({ width, height, slices });
const slice = (fields: Partial<Slice>): Slice => ({
  id: 'slice-1',
  name: 'Grass',
  x: 0,
  y: 0,
  w: 8,
  h: 12,
  export: true,
  ...fields,
});
const whole = { kind: 'document' as const };
const grass = { kind: 'slice' as const, sliceId: 'slice-1' };

describe('autotileLayout', () => {
  it.each([
    [{}, { tile: 16, cell: 16, width: 128, height: 96 }],
    [{ spacing: 2 }, { tile: 16, cell: 16, width: 146, height: 110 }],
    [{ scale: 2 }, { tile: 16, cell: 32, width: 256, height: 192 }],
  ])('lays a 32 × 48 base out with %j as %j', (options, expected) => {
    const layout = autotileLayout(canvas(32, 48), { source: { kind: 'document' }, ...options });
    expect(layout).toEqual({ ...expected, columns: 8, rows: 6, rect: { x: 0, y: 0, w: 32, h: 48 } });
  });

  it('gives zero sizes and the message for a refused base', () => {
    expect(autotileLayout(canvas(10, 15), { source: { kind: 'document' } })).toEqual({
      tile: 0,
      columns: 8,
      rows: 6,
      cell: 0,
      width: 0,
      height: 0,
      rect: null,
      error: 'the tile size must be even (got 5px) — a quadrant is t/2',
    });
  });

  it('places tile n in row-major cells of the 8-column grid', () => {
    expect(autotileTileOrigin(0, 16, 2)).toEqual({ x: 2, y: 2 });
    expect(autotileTileOrigin(46, 16, 2)).toEqual({ x: 2 + 6 * 18, y: 2 + 5 * 18 });
  });
});

describe('autotileBaseRect', () => {
  const offCanvas = 'slice "Grass" is not fully on the canvas — the whole 2:3 block must be inside it';

  it.each([
    [canvas(12, 18), whole, { rect: { x: 0, y: 0, w: 12, h: 18 } }],
    [canvas(10, 15), whole, { error: 'the tile size must be even (got 5px) — a quadrant is t/2' }],
    [canvas(32, 32), whole, { error: 'the autotile base must be 2:3 (got 32x32)' }],
    [canvas(32, 32, [slice({ x: 4, y: 2 })]), grass, { rect: { x: 4, y: 2, w: 8, h: 12 } }],
    [canvas(32, 32), { kind: 'slice' as const, sliceId: 'slice-9' }, { error: 'unknown slice: slice-9' }],
    [canvas(32, 32, [slice({ x: 28 })]), grass, { error: offCanvas }],
    [canvas(32, 32, [slice({ x: 40 })]), grass, { error: offCanvas }],
  ])('takes the base of %#', (document, source, expected) => {
    expect(autotileBaseRect(document, source)).toEqual(expected);
  });
});
