/*
 * What each cell of a pen stroke costs in a terrain window: a 20-cell stroke over a 64 × 64-cell
 * terrain of 16-pixel tiles (a 1024 × 1024 picture). Per cell the window carries the stroke on,
 * works out the draft cells, finds the cells that changed and assembles only that part of the
 * picture in RGBA; the whole must stay within one display frame (16.7 ms). Beside it, plain
 * references doing the same work in the same run: comparing the grid's bytes and colouring the
 * same 3 × 3-cell area from a palette table; and, for scale, assembling the whole picture again
 * against one loop colouring every pixel of it. Run with `make bench NAME=terrainStroke`; never
 * part of the test run.
 */
import { celKey } from '../ui/core/document/cel';
import { cel, fixtureDocument, layer } from '../ui/core/document/documentFixtures';
import type { Terrain } from '../ui/core/document/terrain';
import { paintTerrainCells } from '../ui/core/raster/terrainPainting';
import { changedTerrainArea, terrainRgba } from '../ui/core/raster/terrainRgba';
import { extendTerrainStroke, startTerrainStroke, type TerrainStroke } from '../ui/stage/terrainStroke';
import { compareWithPlain } from './plainLoopComparison';

const tile = 16;
const side = 64;
const strokeCells = 20;
const frameBudgetMs = 1000 / 60;

const basePixels = new Uint8Array(32 * 48);
for (let i = 0; i < basePixels.length; i++) basePixels[i] = 1 + (i % 3);
const document = fixtureDocument({
  width: 32,
  height: 48,
  palette: { colors: [0, 0xff0000ff, 0x00ff00ff, 0x0000ffff] },
  layers: [layer('base')],
  cels: new Map([[celKey('base', 'f1'), cel('base', 'f1', basePixels)]]),
});
// Half the grid already painted, so most of the picture is real tiles.
const cells = new Uint8Array(side * side);
for (let i = 0; i < cells.length / 2; i++) cells[i] = 1;
const terrain: Terrain = { id: 'terrain-1', name: 'Grass', tile, baseLayerId: 'base', baseX: 0, baseY: 0, cols: side, rows: side, cells };

let stroke: TerrainStroke;
let step = 0;
/** One cell of the stroke: a diagonal through the empty half of the grid. */
const nextCell = () => ({ x: 10 + step, y: 40 + step });

let lastDraft = terrain.cells;
function nextDraft() {
  stroke = step === 0 ? startTerrainStroke(nextCell(), true, side) : extendTerrainStroke(stroke, nextCell(), side);
  step = (step + 1) % strokeCells;
  return paintTerrainCells(terrain.cells, side, side, stroke.order, true, 'connect');
}

function oneCellUpdate() {
  const draft = nextDraft();
  const area = changedTerrainArea(step === 1 ? terrain.cells : lastDraft, draft, side, side, tile);
  lastDraft = draft;
  if (!area) throw new Error('the stroke changed nothing');
  terrainRgba(document, { ...terrain, cells: draft }, 'f1', area);
}

function wholePictureUpdate() {
  const picture = terrainRgba(document, { ...terrain, cells: nextDraft() }, 'f1');
  if (picture.rgba.length !== side * tile * side * tile * 4) throw new Error('the picture was not assembled');
}

const colors = new Uint32Array([0, 0xff0000ff, 0x00ff00ff, 0x0000ffff]);
const plainIndices = new Uint8Array(side * tile * side * tile).map((_, i) => i % 4);
function plainColouring(count: number) {
  const rgba = new Uint8Array(count * 4);
  const view = new DataView(rgba.buffer);
  for (let i = 0; i < count; i++) view.setUint32(i * 4, colors[plainIndices[i]]);
  return rgba;
}

const plainCellsBefore = new Uint8Array(side * side);
const plainCellsAfter = new Uint8Array(side * side).fill(1, 0, 30);
function plainCellUpdate() {
  let changed = 0;
  for (let i = 0; i < plainCellsAfter.length; i++) if (plainCellsBefore[i] !== plainCellsAfter[i]) changed++;
  if (changed === 0) throw new Error('nothing changed');
  return plainColouring(3 * tile * 3 * tile);
}

console.log(`one cell of a ${strokeCells}-cell stroke on a ${side} × ${side}-cell terrain of ${tile}px tiles (budget ${frameBudgetMs.toFixed(1)} ms)`);
compareWithPlain('cell update as the window does it (changed area only)', oneCellUpdate, plainCellUpdate);
compareWithPlain('the whole picture assembled again, for scale', wholePictureUpdate, () => plainColouring(plainIndices.length));
