import { describe, expect, it } from 'vitest';
import { celKey, getCel } from '../../document/cel';
import { cloneDocument } from '../../document/cloneDocument';
import { cel, fixtureDocument, frame, layer } from '../../document/documentFixtures';
import { History } from '../../document/history';
import type { Terrain } from '../../document/terrain';
import { numberedBaseBlock } from '../../raster/autotileFixtures';
import { renderTerrain } from '../../raster/renderTerrain';
import { executeOp } from '../executeOp';

const block = numberedBaseBlock(4);

/** A 4 × 2 grid of tile 4 whose base block fills the left of a 16 × 12 canvas. */
function storedTerrain(fields: Partial<Terrain> = {}): Terrain {
  return { id: 'terrain-1', name: 'Hills', tile: 4, baseLayerId: 'base', baseX: 0, baseY: 0, cols: 4, rows: 2, cells: new Uint8Array(8), ...fields };
}

function terrainHistory(terrain: Terrain = storedTerrain()) {
  const pixels = new Uint8Array(16 * 12);
  for (let y = 0; y < block.height; y++) pixels.set(block.pixels.subarray(y * 8, y * 8 + 8), y * 16);
  return new History(
    fixtureDocument({
      width: 16,
      height: 12,
      palette: { colors: Array.from({ length: 25 }, (_, i) => i) },
      layers: [layer('base'), layer('folder', { kind: 'group' })],
      frames: [frame('f1'), frame('f2')],
      cels: new Map([[celKey('base', 'f1'), cel('base', 'f1', pixels)]]),
      terrains: [terrain],
    }),
  );
}

const cellsOf = (history: History) => Array.from(history.doc.terrains[0].cells);
const addOp = { op: 'addTerrain', tile: 4, baseLayerId: 'base', baseX: 0, baseY: 0 };

describe('adding, setting and deleting terrains', () => {
  it('adds an empty 16 × 16 terrain named after the count, as one undo step', () => {
    const history = terrainHistory();
    const before = cloneDocument(history.doc);
    const result = executeOp(history, addOp);
    const added = history.doc.terrains[1];
    expect(result).toEqual({ ok: true, changed: 0, terrainId: added.id });
    expect(added).toMatchObject({ name: 'Terrain 2', tile: 4, cols: 16, rows: 16, baseX: 0, baseY: 0 });
    expect(added.id).toMatch(/^terrain-/);
    expect(Array.from(added.cells)).toEqual(new Array(256).fill(0));
    history.undo();
    expect(history.doc).toEqual(before);
  });

  it('accepts a base block partly off the canvas, which assembles nothing', () => {
    const history = terrainHistory();
    expect(executeOp(history, { ...addOp, baseX: 12, name: '  Cliffs ', cols: 1, rows: 1 })).toMatchObject({ ok: true });
    const added = history.doc.terrains[1];
    expect(added).toMatchObject({ name: 'Cliffs', cols: 1, rows: 1 });
    expect(renderTerrain(history.doc, { ...added, cells: Uint8Array.of(1) }, 'f1').length).toBe(0);
  });

  it('moves the base alone, keeping cells, tile and size; the same values record nothing', () => {
    const history = terrainHistory(storedTerrain({ cells: Uint8Array.of(1, 1, 0, 0, 0, 0, 0, 1) }));
    expect(executeOp(history, { op: 'setTerrain', terrainId: 'terrain-1', baseX: 2, baseY: 0 })).toEqual({ ok: true, changed: 0, terrainId: 'terrain-1' });
    expect(history.doc.terrains[0]).toMatchObject({ baseX: 2, tile: 4, cols: 4, rows: 2 });
    expect(cellsOf(history)).toEqual([1, 1, 0, 0, 0, 0, 0, 1]);
    expect(history.canUndo).toBe(true);
    const again = terrainHistory();
    expect(executeOp(again, { op: 'setTerrain', terrainId: 'terrain-1', name: 'Hills', tile: 4, cols: 4 })).toMatchObject({ ok: true });
    expect(again.canUndo).toBe(false);
  });

  it('resizes the grid keeping the top-left cells with their cuts', () => {
    const history = terrainHistory(storedTerrain({ cells: Uint8Array.of(1, 5, 17, 1, 1, 0, 1, 1) }));
    executeOp(history, { op: 'setTerrain', terrainId: 'terrain-1', cols: 2, rows: 3 });
    expect(cellsOf(history)).toEqual([1, 5, 1, 0, 0, 0]);
  });

  it('deletes a terrain as one undo step', () => {
    const history = terrainHistory();
    expect(executeOp(history, { op: 'deleteTerrain', terrainId: 'terrain-1' })).toEqual({ ok: true, changed: 0 });
    expect(history.doc.terrains).toEqual([]);
    history.undo();
    expect(history.doc.terrains[0].id).toBe('terrain-1');
  });

  it.each([
    [{ ...addOp, tile: 1_000_000 }, 'the tile size must be at most 4096px (got 1000000)'],
    [{ op: 'setTerrain', terrainId: 'terrain-1', tile: 1_000_000 }, 'the tile size must be at most 4096px (got 1000000)'],
    [{ ...addOp, tile: 5 }, 'the tile size must be even (got 5px) \u2014 a quadrant is t/2'],
    [{ ...addOp, tile: '8' }, 'the tile size must be an integer >= 4px (got "8")'],
    [{ ...addOp, baseX: 1.5 }, 'the base position must be integers (got 1.5, 0)'],
    [{ ...addOp, baseLayerId: 'folder' }, 'the base layer must be an image layer: folder'],
    [{ ...addOp, baseLayerId: 'gone' }, 'unknown base layer: gone'],
    [{ ...addOp, baseLayerId: { toString: 'x' } }, 'unknown base layer: {"toString":"x"}'],
    [{ ...addOp, rows: 257 }, 'rows must be an integer 1..256 (got 257)'],
    [{ ...addOp, name: null }, 'terrain name must be a string, got: object'],
    [{ ...addOp, name: ' ' }, 'terrain name must not be empty'],
    [{ op: 'setTerrain', terrainId: 'terrain-1', name: 5, tile: 5 }, 'terrain name must be a string, got: number'],
    [{ op: 'setTerrain', terrainId: 'terrain-1', cols: 0 }, 'cols must be an integer 1..256 (got 0)'],
    [{ op: 'setTerrain', terrainId: 'terrain-9' }, 'unknown terrain: terrain-9'],
    [{ op: 'deleteTerrain' }, 'unknown terrain: undefined'],
  ])('refuses %j, changing nothing', (op, error) => {
    const history = terrainHistory();
    const before = cloneDocument(history.doc);
    expect(executeOp(history, op)).toEqual({ ok: false, error });
    expect(history.doc).toEqual(before);
    expect(history.revision).toBe(0);
  });
});

describe('paintTerrain', () => {
  it('joins in connect mode and cuts off in path mode, counting the neighbour', () => {
    const history = terrainHistory(storedTerrain({ cols: 2, rows: 1, cells: new Uint8Array(2) }));
    const paint = (cells: { x: number; y: number }[], mode: string) => executeOp(history, { op: 'paintTerrain', terrainId: 'terrain-1', cells, mode });
    expect(paint([{ x: 0, y: 0 }, { x: 1, y: 0 }], 'connect')).toEqual({ ok: true, changed: 2, terrainId: 'terrain-1' });
    expect(cellsOf(history)).toEqual([1, 1]);
    expect(paint([{ x: 1, y: 0 }], 'path')).toEqual({ ok: true, changed: 2, terrainId: 'terrain-1' });
    expect(cellsOf(history)).toEqual([5, 17]);
    history.undo();
    expect(cellsOf(history)).toEqual([1, 1]);
  });

  it.each([
    ['a rect is cut to the grid', { rect: { x: -2, y: -2, w: 4, h: 4 } }, [1, 1, 0, 0, 1, 1, 0, 0], 2],
    ['a fill floods the empty region', { fill: { x: 3, y: 1 } }, [1, 1, 1, 1, 1, 1, 1, 1], 6],
    ['a fill on a filled cell with on true changes nothing', { fill: { x: 0, y: 0 } }, [1, 1, 0, 0, 0, 0, 0, 0], 0],
    ['erasing clears the cuts that faced the cell', { cells: [{ x: 1, y: 0 }], on: false }, [1, 0, 0, 0, 0, 0, 0, 0], 2],
    ['repeated cells are painted once', { cells: [{ x: 2, y: 1 }, { x: 2, y: 1 }] }, [1, 1, 0, 0, 0, 0, 1, 0], 1],
  ])('%s', (_case, fields, cells, changed) => {
    const history = terrainHistory(storedTerrain({ cells: Uint8Array.of(1, 1, 0, 0, 0, 0, 0, 0) }));
    if ('on' in fields) history.doc.terrains[0].cells[0] = 5;
    expect(executeOp(history, { op: 'paintTerrain', terrainId: 'terrain-1', ...fields })).toEqual({ ok: true, changed, terrainId: 'terrain-1' });
    expect(cellsOf(history)).toEqual(cells);
    expect(history.canUndo).toBe(changed > 0);
  });

  const exactlyOne = 'paintTerrain needs exactly one of cells, rect or fill (all in CELL coordinates)';
  it.each([
    [{ cells: null }, 'paintTerrain cells must be a non-empty array of {x,y}'],
    [{ cells: [] }, 'paintTerrain cells must be a non-empty array of {x,y}'],
    [{ cells: [{ x: 0, y: 0 }], rect: null }, exactlyOne],
    [{}, exactlyOne],
    [{ cells: [{ x: 0, y: 0 }], mode: 'road' }, `paintTerrain mode must be 'connect' or 'path' (got "road")`],
    [{ cells: [{ x: 0, y: 0 }], on: 'no' }, 'paintTerrain on must be true or false (got "no")'],
    [{ cells: [{ x: 0, y: 0 }, { x: 0.5, y: 0 }] }, 'invalid terrain cell: {"x":0.5,"y":0}'],
    [{ cells: [{ x: 4, y: 0 }] }, 'terrain cell out of bounds: (4, 0) \u2014 the grid is 4x2'],
    [{ rect: { x: 0, y: 0, w: 2 } }, 'invalid terrain rect: {"x":0,"y":0,"w":2}'],
    [{ rect: { x: 4, y: 0, w: 2, h: 2 } }, 'terrain rect does not intersect the grid (4x2)'],
    [{ fill: [0, 0] }, 'invalid terrain fill origin: [0,0]'],
    [{ fill: { x: 0, y: -1 } }, 'terrain cell out of bounds: (0, -1) \u2014 the grid is 4x2'],
  ])('refuses %j, changing nothing', (fields, error) => {
    const history = terrainHistory();
    expect(executeOp(history, { op: 'paintTerrain', terrainId: 'terrain-1', ...fields })).toEqual({ ok: false, error });
    expect(cellsOf(history)).toEqual(new Array(8).fill(0));
    expect(history.revision).toBe(0);
  });
});

describe('bakeTerrain', () => {
  it('writes only the part of a wide terrain that fits the canvas into a new top layer', () => {
    const wide = storedTerrain({ cols: 40, rows: 1, cells: Uint8Array.from({ length: 40 }, () => 1) });
    const history = terrainHistory(wide);
    const before = cloneDocument(history.doc);
    const result = executeOp(history, { op: 'bakeTerrain', terrainId: 'terrain-1', name: ' Baked ' });
    const baked = history.doc.layers[2];
    expect(result).toEqual({ ok: true, changed: 64, layerId: baked.id, terrainId: 'terrain-1', frameId: 'f1' });
    expect(baked).toEqual({ id: baked.id, name: 'Baked', visible: true, opacity: 1 });
    const full = renderTerrain(history.doc, wide, 'f1');
    const expected = new Uint8Array(16 * 12);
    for (let y = 0; y < 4; y++) expected.set(full.subarray(y * 160, y * 160 + 16), y * 16);
    expect(getCel(history.doc, baked.id, 'f1')?.pixels).toEqual(expected);
    history.undo();
    expect(history.doc).toEqual(before);
  });

  it.each([
    ['nothing painted', storedTerrain()],
    ['a base block that does not hold', storedTerrain({ tile: 1_000_000, cells: new Uint8Array(8).fill(1) })],
  ])('bakes a terrain with %s to a layer without a cel', (_case, terrain) => {
    const history = terrainHistory(terrain);
    const result = executeOp(history, { op: 'bakeTerrain', terrainId: 'terrain-1', frameId: 'f2' });
    expect(result).toMatchObject({ ok: true, changed: 0, frameId: 'f2' });
    expect(history.doc.layers[2].name).toBe('Hills');
    expect(history.doc.cels.size).toBe(1);
  });

  it('adds the baked layer to a frame that declares its own layer order, and undo takes it out again', () => {
    const history = terrainHistory();
    history.doc.frames[1].layerOrder = ['folder', 'base'];
    executeOp(history, { op: 'bakeTerrain', terrainId: 'terrain-1' });
    expect(history.doc.frames[1].layerOrder).toEqual(['folder', 'base', history.doc.layers[2].id]);
    history.undo();
    expect(history.doc.frames[1].layerOrder).toEqual(['folder', 'base']);
  });

  it.each([
    [{ terrainId: 'terrain-9' }, 'unknown terrain: terrain-9'],
    [{ terrainId: 'terrain-1', frameId: 'f9' }, 'unknown frame: f9'],
    [{ terrainId: 'terrain-1', name: '' }, 'terrain name must not be empty'],
  ])('refuses %j', (fields, error) => {
    const history = terrainHistory();
    expect(executeOp(history, { op: 'bakeTerrain', ...fields })).toEqual({ ok: false, error });
    expect(history.doc.layers).toHaveLength(2);
  });
});
