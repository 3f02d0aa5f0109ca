import { opName, opNameValue, type Op } from '../op';
import { opFailure, type OpResult } from '../opResult';
import type { OpTarget } from '../opTarget';
import { plainValueText } from '../plainValueText';
import { addTerrainOp } from './addTerrainOp';
import { bakeTerrainOp } from './bakeTerrainOp';
import { deleteTerrainOp } from './deleteTerrainOp';
import { paintTerrainOp } from './paintTerrainOp';
import { setTerrainOp } from './setTerrainOp';

type TerrainOp = (target: OpTarget, op: Op) => OpResult;

const terrainOps: ReadonlyMap<string, TerrainOp> = new Map<string, TerrainOp>([
  ['addTerrain', addTerrainOp],
  ['setTerrain', setTerrainOp],
  ['deleteTerrain', deleteTerrainOp],
  ['paintTerrain', paintTerrainOp],
  ['bakeTerrain', bakeTerrainOp],
]);

/** Runs one op on the document's terrains. */
export function executeTerrainOp(target: OpTarget, op: Op): OpResult {
  const run = terrainOps.get(opName(op));
  if (!run) return opFailure(`unknown op: ${plainValueText(opNameValue(op))}`);
  return run(target, op);
}
