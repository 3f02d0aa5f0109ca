import { setTerrainsCommand } from '../../document/snapshotCommands';
import type { Terrain } from '../../document/terrain';
import { resizeTerrainCells } from '../../raster/terrainCells';
import { opField, type Op } from '../op';
import { opFailure, type OpResult } from '../opResult';
import type { OpTarget } from '../opTarget';
import { terrainIndex } from './terrainIndex';
import { terrainName } from './terrainName';
import { validateTerrainFields } from './validateTerrainFields';

const settableFields = ['tile', 'baseLayerId', 'baseX', 'baseY', 'cols', 'rows'] as const;

/**
 * Changes a terrain's name, tile, base or grid size in place; a new grid size
 * keeps the top-left cells. Setting what is already stored records nothing.
 */
export function setTerrainOp(target: OpTarget, op: Op): OpResult {
  const document = target.doc;
  const index = terrainIndex(document, opField(op, 'terrainId'));
  if (typeof index === 'string') return opFailure(index);
  const old = document.terrains[index];
  const named = terrainName(op, old.name);
  if ('error' in named) return opFailure(named.error);
  const merged: Record<(typeof settableFields)[number], unknown> = { ...old };
  for (const field of settableFields) merged[field] = opField(op, field) ?? old[field];
  const refusal = validateTerrainFields(document, merged);
  if (refusal !== null) return opFailure(refusal);
  const next = { ...old, ...merged, name: named.name } as Terrain;
  const unchanged = settableFields.every((field) => next[field] === old[field]) && next.name === old.name;
  if (unchanged) return { ok: true, changed: 0, terrainId: old.id };
  if (next.cols !== old.cols || next.rows !== old.rows) {
    next.cells = resizeTerrainCells(old.cells, old, next);
  }
  const terrains = document.terrains.map((terrain, i) => (i === index ? next : terrain));
  target.apply(setTerrainsCommand(document.terrains, terrains, 'setTerrain'));
  return { ok: true, changed: 0, terrainId: old.id };
}
