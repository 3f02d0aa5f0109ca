import type { Op } from '../op';
import type { OpResult } from '../opResult';
import type { OpTarget } from '../opTarget';
import { runOpFromTable } from '../runOpFromTable';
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
  return runOpFromTable(terrainOps, target, op);
}
