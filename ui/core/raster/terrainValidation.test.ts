import { describe, expect, it } from 'vitest';
import { fixtureDocument, layer } from '../document/documentFixtures';
import type { Terrain } from '../document/terrain';
import { validateTerrain, validateTerrainBase, validateTerrainSize } from './terrainValidation';

const document = fixtureDocument({
  width: 32,
  height: 48,
  layers: [
    layer('layer-ink', { name: 'Ink' }),
    layer('layer-group', { name: 'Props', kind: 'group' }),
    layer('layer-part', { kind: 'clip' }),
  ],
});

const base = { tile: 8, baseLayerId: 'layer-ink', baseX: 0, baseY: 0 };

describe('validateTerrainBase', () => {
  it.each([
    [{ tile: 2 }, 'the tile size must be an integer >= 4px (got 2)'],
    [{ tile: 4.5 }, 'the tile size must be an integer >= 4px (got 4.5)'],
    [{ tile: '8' }, 'the tile size must be an integer >= 4px (got "8")'],
    [{ tile: undefined }, 'the tile size must be an integer >= 4px (got undefined)'],
    [{ tile: 5 }, 'the tile size must be even (got 5px) — a quadrant is t/2'],
    [{ baseX: 1.5 }, 'the base position must be integers (got 1.5, 0)'],
    [{ baseY: null }, 'the base position must be integers (got 0, null)'],
    [{ baseLayerId: 'layer-gone' }, 'unknown base layer: layer-gone'],
    [{ baseLayerId: 'layer-group' }, 'the base layer must be an image layer: Props'],
  ])('refuses %j', (change, message) => {
    expect(validateTerrainBase(document, { ...base, ...change })).toBe(message);
  });

  it('accepts an image layer or a part layer, whatever the position', () => {
    expect(validateTerrainBase(document, { ...base, baseX: -100 })).toBeNull();
    expect(validateTerrainBase(document, { ...base, baseLayerId: 'layer-part' })).toBeNull();
  });
});

describe('validateTerrainSize', () => {
  it.each([
    [0, 4, 'cols must be an integer 1..256 (got 0)'],
    [4, 257, 'rows must be an integer 1..256 (got 257)'],
    [1.5, 0, 'cols must be an integer 1..256 (got 1.5)'],
    [4, 'x', 'rows must be an integer 1..256 (got "x")'],
    [1, 256, null],
  ])('takes cols %j and rows %j as %j', (cols, rows, message) => {
    expect(validateTerrainSize(cols, rows)).toBe(message);
  });
});

describe('validateTerrain', () => {
  const terrain = (fields: Partial<Terrain>): Terrain => ({
    id: 'terrain-1',
    name: 'Terrain 1',
    cols: 2,
    rows: 2,
    cells: new Uint8Array(4),
    ...base,
    ...fields,
  });

  it.each([
    [{ baseX: 16, baseY: 24 }, null],
    [{ baseX: 17, baseY: 24 }, 'the 16x24 base block at (17, 24) is not fully on the canvas'],
    [{ baseX: 0, baseY: -1 }, 'the 16x24 base block at (0, -1) is not fully on the canvas'],
    [{ tile: 6 }, null],
    [{ tile: 7 }, 'the tile size must be even (got 7px) — a quadrant is t/2'],
  ])('checks the block of %j', (fields, message) => {
    expect(validateTerrain(document, terrain(fields))).toBe(message);
  });
});
