import { describe, expect, it } from 'vitest';
import type { Document } from './document';
import { fixtureDocument, layer } from './documentFixtures';
import type { Ramp } from './ramp';
import {
  setLayersCommand,
  setPaletteCommand,
  setRampsCommand,
  setTerrainsCommand,
  setVariantsCommand,
} from './snapshotCommands';
import type { Terrain } from './terrain';

describe('setLayersCommand', () => {
  it('brings back the layers as they were when it was built, undoing later unrecorded edits', () => {
    const document = fixtureDocument({ layers: [layer('A'), layer('B')] });
    const before = document.layers;
    const command = setLayersCommand(before, [before[1], before[0]], 'moveLayer');
    expect(command.name).toBe('moveLayer');
    command.do(document);
    document.layers[1].visible = false;
    command.undo(document);
    expect(document.layers.map((entry) => [entry.id, entry.visible])).toEqual([
      ['A', true],
      ['B', true],
    ]);
    expect(setLayersCommand([], []).name).toBe('setLayers');
  });

  it('copies each layer one level deep: outline and placement stay shared', () => {
    const outline = { color: 1, width: 1, shape: 'square' as const, place: 'outside' as const };
    const source = layer('A', { outline });
    const document = fixtureDocument();
    setLayersCommand([], [source]).do(document);
    expect(document.layers[0]).not.toBe(source);
    expect(document.layers[0].outline).toBe(outline);
  });
});

describe('setPaletteCommand', () => {
  it('sets names and positions only where they were given', () => {
    const document = fixtureDocument({ palette: { colors: [0], names: [null], positions: [null] } });
    const command = setPaletteCommand([0], [0, 0xff0000ff]);
    command.do(document);
    expect(document.palette).toEqual({ colors: [0, 0xff0000ff], names: [null], positions: [null] });
    const named = setPaletteCommand([0], [0, 1], [null], [null, 'red'], [null], [null, { x: 0, y: 0 }]);
    named.do(document);
    expect(document.palette.names).toEqual([null, 'red']);
    named.undo(document);
    expect(document.palette).toEqual({ colors: [0], names: [null], positions: [null] });
  });

  it('removes on undo the names and cells that only the changed side had', () => {
    const document = fixtureDocument({ palette: { colors: [0, 1] } });
    const command = setPaletteCommand([0, 1], [0, 1, 2], undefined, [null, 'red', null], undefined, [
      null,
      { x: 0, y: 0 },
      null,
    ]);
    command.do(document);
    expect(document.palette.names).toEqual([null, 'red', null]);
    command.undo(document);
    expect(document.palette).toEqual({ colors: [0, 1] });
    command.do(document);
    expect(document.palette.positions).toEqual([null, { x: 0, y: 0 }, null]);
  });

  it('never hands its own lists or cells to the document', () => {
    const cellAfter = { x: 1, y: 2 };
    const colorsAfter = [0, 5];
    const command = setPaletteCommand([0], colorsAfter, undefined, undefined, [null], [null, cellAfter]);
    colorsAfter.push(9);
    cellAfter.x = 7;
    const document = fixtureDocument();
    command.do(document);
    document.palette.colors.push(6);
    document.palette.positions![1]!.y = 8;
    command.undo(document);
    command.do(document);
    expect(document.palette.colors).toEqual([0, 5]);
    expect(document.palette.positions).toEqual([null, { x: 1, y: 2 }]);
  });
});

describe('list snapshots', () => {
  const cycle = { stepMs: 100, direction: 'forward' as const, enabled: true };
  const ramp: Ramp = { id: 'ramp-1', name: 'skin', indices: [1, 2], cycle };
  const terrain: Terrain = {
    id: 'terrain-1',
    name: 'Terrain 1',
    tile: 4,
    baseLayerId: 'A',
    baseX: 0,
    baseY: 0,
    cols: 1,
    rows: 1,
    cells: Uint8Array.of(1),
  };
  const variant = { id: 'variant-1', name: 'night', colors: [null, 5] };

  it.each([
    [
      'ramps',
      () => setRampsCommand([], [ramp]),
      (document: Document) => {
        document.ramps[0].indices.push(3);
        document.ramps[0].cycle!.stepMs = 1;
      },
      (document: Document) => document.ramps,
      [ramp],
    ],
    [
      'terrains',
      () => setTerrainsCommand([], [terrain]),
      (document: Document) => void (document.terrains[0].cells[0] = 9),
      (document: Document) => document.terrains,
      [terrain],
    ],
    [
      'variants',
      () => setVariantsCommand([], [variant]),
      (document: Document) => void (document.palette.variants![0].colors[1] = 9),
      (document: Document) => document.palette.variants,
      [variant],
    ],
  ])('%s: a fresh copy at every do, so edits in the document never reach the step', (_, make, edit, read, expected) => {
    const document = fixtureDocument();
    const command = make();
    command.do(document);
    edit(document);
    command.undo(document);
    expect(read(document)).toEqual([]);
    command.do(document);
    expect(read(document)).toEqual(expected);
  });

  it('names terrain steps after their caller and leaves the active variant alone', () => {
    expect(setTerrainsCommand([], [], 'addTerrain').name).toBe('addTerrain');
    const document = fixtureDocument({ palette: { colors: [0], activeVariantId: 'variant-1' } });
    setVariantsCommand([variant], []).do(document);
    expect(document.palette).toEqual({ colors: [0], variants: [], activeVariantId: 'variant-1' });
  });
});
