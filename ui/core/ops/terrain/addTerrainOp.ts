import { newId } from '../../document/recordId';
import { setTerrainsCommand } from '../../document/snapshotCommands';
import type { Terrain } from '../../document/terrain';
import { opField, type Op } from '../op';
import { opFailure, type OpResult } from '../opResult';
import type { OpTarget } from '../opTarget';
import { terrainName } from './terrainName';
import { validateTerrainFields } from './validateTerrainFields';

const defaultTerrainSide = 16;

/** Appends an empty terrain painted from a base block, as one undo step. */
export function addTerrainOp(target: OpTarget, op: Op): OpResult {
  const document = target.doc;
  const fields = {
    tile: opField(op, 'tile'),
    baseLayerId: opField(op, 'baseLayerId'),
    baseX: opField(op, 'baseX'),
    baseY: opField(op, 'baseY'),
    cols: opField(op, 'cols') ?? defaultTerrainSide,
    rows: opField(op, 'rows') ?? defaultTerrainSide,
  };
  const refusal = validateTerrainFields(document, fields);
  if (refusal !== null) return opFailure(refusal);
  const named = terrainName(op, `Terrain ${document.terrains.length + 1}`);
  if ('error' in named) return opFailure(named.error);
  const cols = fields.cols as number;
  const rows = fields.rows as number;
  const terrain: Terrain = {
    id: newId('terrain'),
    name: named.name,
    tile: fields.tile as number,
    baseLayerId: fields.baseLayerId as string,
    baseX: fields.baseX as number,
    baseY: fields.baseY as number,
    cols,
    rows,
    cells: new Uint8Array(cols * rows),
  };
  target.apply(setTerrainsCommand(document.terrains, [...document.terrains, terrain], 'addTerrain'));
  return { ok: true, changed: 0, terrainId: terrain.id };
}
