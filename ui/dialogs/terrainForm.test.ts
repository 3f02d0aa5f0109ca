import { describe, expect, it } from 'vitest';
import type { Terrain } from '../core/document/terrain';
import {
  answeredTerrainForm,
  baseBlockFits,
  baseOffsetText,
  gridSideText,
  readBaseOffset,
  readGridSide,
  terrainFormDefaults,
  type TerrainFormSource,
} from './terrainForm';

const source = (change: Partial<TerrainFormSource> = {}): TerrainFormSource => ({
  editing: null,
  slices: [],
  terrainCount: 2,
  imageLayerIds: ['layer-a', 'layer-b'],
  activeLayerId: 'layer-b',
  ...change,
});

describe('terrainFormDefaults', () => {
  it.each([
    ['a 32 × 48 slice gives tile 16 at its corner', [{ x: 8, y: 0, w: 32, h: 48 }], { tile: 16, baseX: 8, baseY: 0 }],
    ['an 18 × 27 slice is skipped for the next one', [{ x: 1, y: 1, w: 18, h: 27 }, { x: 4, y: 6, w: 8, h: 12 }], { tile: 4, baseX: 4, baseY: 6 }],
    ['without a block-shaped slice: 16 at the origin', [{ x: 3, y: 3, w: 10, h: 10 }], { tile: 16, baseX: 0, baseY: 0 }],
    ['a huge block is clamped to the stepper', [{ x: 0, y: 0, w: 400, h: 600 }], { tile: 96, baseX: 0, baseY: 0 }],
  ])('%s', (_name, slices, geometry) => {
    expect(terrainFormDefaults(source({ slices }))).toMatchObject({ ...geometry, name: 'Terrain 3', cols: 16, rows: 16 });
  });

  it.each([
    ['the active image layer', 'layer-b', ['layer-a', 'layer-b'], 'layer-b'],
    ['the first image layer when the active one is not an image', 'group-1', ['layer-a', 'layer-b'], 'layer-a'],
    ['none without image layers', 'group-1', [], ''],
  ])('new terrains start on %s', (_name, activeLayerId, imageLayerIds, expected) => {
    expect(terrainFormDefaults(source({ activeLayerId, imageLayerIds })).baseLayerId).toBe(expected);
  });

  it('editing starts from the terrain itself', () => {
    const editing: Terrain = { id: 'terrain-1', name: 'Grass', tile: 8, baseLayerId: 'layer-a', baseX: -4, baseY: 2, cols: 3, rows: 5, cells: new Uint8Array(15) };
    expect(terrainFormDefaults(source({ editing, slices: [{ x: 8, y: 0, w: 32, h: 48 }] }))).toEqual({
      name: 'Grass',
      tile: 8,
      baseLayerId: 'layer-a',
      baseX: -4,
      baseY: 2,
      cols: 3,
      rows: 5,
    });
  });
});

describe('terrain form fields', () => {
  it.each([
    ['-12', '-12', -12],
    ['1a2b', '12', 12],
    ['abc', '', 0],
    ['', '', 0],
    ['-', '-', 0],
    ['3-', '3-', 0],
  ])('base offset typed %j keeps %j and reads %d', (typed, kept, value) => {
    expect(baseOffsetText(typed)).toBe(kept);
    expect(readBaseOffset(baseOffsetText(typed))).toBe(value);
  });

  it.each([
    ['24', '24', 24],
    ['-3', '3', 3],
    ['1.5', '15', 15],
    ['', '', 16],
    ['0', '0', 16],
    ['999', '999', 256],
  ])('grid side typed %j keeps %j and reads %d', (typed, kept, value) => {
    expect(gridSideText(typed)).toBe(kept);
    expect(readGridSide(gridSideText(typed))).toBe(value);
  });

  it.each([
    [0, 0, 16, true],
    [-1, 0, 16, false],
    [0, -1, 16, false],
    [32, 16, 16, true],
    [33, 16, 16, false],
    [32, 17, 16, false],
  ])('a block at (%d, %d) of tile %d fits a 64 × 64 canvas: %s', (x, y, tile, fits) => {
    expect(baseBlockFits(x, y, tile, { width: 64, height: 64 })).toBe(fits);
  });

  it('a blank name is answered as the next default name, others trimmed', () => {
    const form = { name: '   ', tile: 16, baseLayerId: 'layer-a', baseX: 0, baseY: 0, cols: 16, rows: 16 };
    expect(answeredTerrainForm(form, 4).name).toBe('Terrain 5');
    expect(answeredTerrainForm({ ...form, name: ' Cliff ' }, 4).name).toBe('Cliff');
  });
});
