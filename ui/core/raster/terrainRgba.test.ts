import { describe, expect, it } from 'vitest';
import { celKey } from '../document/cel';
import { cel, fixtureDocument, layer } from '../document/documentFixtures';
import type { Terrain } from '../document/terrain';
import { paintTerrainCells } from './terrainPainting';
import { changedTerrainArea, terrainRgba } from './terrainRgba';

const base = new Uint8Array(8 * 12).map((_, i) => 1 + (i % 2));
const document = fixtureDocument({
  width: 8,
  height: 12,
  palette: { colors: [0, 0xff0000ff, 0x00ff00ff], variants: [{ id: 'variant-1', name: 'Night', colors: [null, 0x0000ffff] }], activeVariantId: 'variant-1' },
  layers: [layer('base')],
  cels: new Map([[celKey('base', 'f1'), cel('base', 'f1', base)]]),
});
const terrain = (cells: Uint8Array): Terrain => ({ id: 'terrain-1', name: 'T', tile: 4, baseLayerId: 'base', baseX: 0, baseY: 0, cols: 5, rows: 5, cells });

describe('terrainRgba', () => {
  it('colours painted cells with the active variant and leaves empty cells transparent', () => {
    const cells = paintTerrainCells(new Uint8Array(25), 5, 5, [0], true);
    const { width, height, rgba } = terrainRgba(document, terrain(cells), 'f1');
    expect([width, height]).toEqual([20, 20]);
    const pixels = new Set<string>();
    for (let y = 0; y < 4; y++) for (let x = 0; x < 4; x++) pixels.add([...rgba.subarray((y * 20 + x) * 4, (y * 20 + x) * 4 + 4)].join());
    expect([...pixels].sort()).toEqual(['0,0,255,255', '0,255,0,255']);
    expect([...rgba.subarray((5 * 20 + 5) * 4, (5 * 20 + 5) * 4 + 4)]).toEqual([0, 0, 0, 0]);
  });

  it('an area renders what the whole picture shows there', () => {
    const cells = paintTerrainCells(new Uint8Array(25), 5, 5, [6, 7, 12], true);
    const whole = terrainRgba(document, terrain(cells), 'f1');
    const area = terrainRgba(document, terrain(cells), 'f1', { x: 4, y: 4, width: 8, height: 8 });
    for (let y = 0; y < 8; y++) {
      const from = ((y + 4) * 20 + 4) * 4;
      expect([...area.rgba.subarray(y * 32, y * 32 + 32)]).toEqual([...whole.rgba.subarray(from, from + 32)]);
    }
  });
});

describe('changedTerrainArea', () => {
  it.each([
    ['no change', [], null],
    ['a middle cell, with its neighbours', [12], { x: 4, y: 4, width: 12, height: 12 }],
    ['a corner cell, clipped to the grid', [0], { x: 0, y: 0, width: 8, height: 8 }],
    ['two cells apart: the box around both', [0, 8], { x: 0, y: 0, width: 20, height: 12 }],
  ])('%s', (_name, changed, area) => {
    const before = new Uint8Array(25);
    const after = before.slice();
    for (const index of changed) after[index] = 1;
    expect(changedTerrainArea(before, after, 5, 5, 4)).toEqual(area);
  });
});
