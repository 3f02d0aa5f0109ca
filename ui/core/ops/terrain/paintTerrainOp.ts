import { setTerrainsCommand } from '../../document/snapshotCommands';
import { jsonValueText } from '../../document/plainValueText';
import { paintTerrainCells, type TerrainPaintMode } from '../../raster/terrainPainting';
import { opField, type Op } from '../op';
import { opFailure, type OpResult } from '../opResult';
import type { OpTarget } from '../opTarget';
import { namesOneCellSource, terrainPaintIndices } from './terrainPaintIndices';
import { terrainIndex } from './terrainIndex';

const paintModes: readonly TerrainPaintMode[] = ['connect', 'path'];

function changedBytes(before: Uint8Array, after: Uint8Array): number {
  let count = 0;
  for (let i = 0; i < Math.max(before.length, after.length); i++) if (before[i] !== after[i]) count++;
  return count;
}

/**
 * Paints or erases terrain cells; changed counts every cell whose byte moved,
 * neighbours whose cuts changed included. Painting that changes nothing
 * records nothing.
 */
export function paintTerrainOp(target: OpTarget, op: Op): OpResult {
  const document = target.doc;
  const index = terrainIndex(document, opField(op, 'terrainId'));
  if (typeof index === 'string') return opFailure(index);
  if (!namesOneCellSource(op)) {
    return opFailure('paintTerrain needs exactly one of cells, rect or fill (all in CELL coordinates)');
  }
  const on = opField(op, 'on') ?? true;
  // Erasing is asked for with false; any other value would silently paint.
  if (typeof on !== 'boolean') return opFailure(`paintTerrain on must be true or false (got ${jsonValueText(on)})`);
  const mode = opField(op, 'mode') ?? 'connect';
  if (!paintModes.includes(mode as TerrainPaintMode)) {
    return opFailure(`paintTerrain mode must be 'connect' or 'path' (got ${jsonValueText(mode)})`);
  }
  const terrain = document.terrains[index];
  const indices = terrainPaintIndices(terrain, op, on);
  if (typeof indices === 'string') return opFailure(indices);
  const cells = paintTerrainCells(terrain.cells, terrain.cols, terrain.rows, indices, on, mode as TerrainPaintMode);
  const changed = changedBytes(terrain.cells, cells);
  if (changed > 0) {
    const terrains = document.terrains.map((entry, i) => (i === index ? { ...terrain, cells } : entry));
    target.apply(setTerrainsCommand(document.terrains, terrains, 'paintTerrain'));
  }
  return { ok: true, changed, terrainId: terrain.id };
}
