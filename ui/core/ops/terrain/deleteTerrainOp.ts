import { setTerrainsCommand } from '../../document/snapshotCommands';
import { opField, type Op } from '../op';
import { opFailure, type OpResult } from '../opResult';
import type { OpTarget } from '../opTarget';
import { terrainIndex } from './terrainIndex';

/** Removes a terrain, as one undo step; its base layer stays. */
export function deleteTerrainOp(target: OpTarget, op: Op): OpResult {
  const document = target.doc;
  const index = terrainIndex(document, opField(op, 'terrainId'));
  if (typeof index === 'string') return opFailure(index);
  const terrains = document.terrains.filter((_terrain, i) => i !== index);
  target.apply(setTerrainsCommand(document.terrains, terrains, 'deleteTerrain'));
  return { ok: true, changed: 0 };
}
