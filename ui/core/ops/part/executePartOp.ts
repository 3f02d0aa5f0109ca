import type { Op } from '../op';
import type { OpResult } from '../opResult';
import type { OpTarget } from '../opTarget';
import { runOpFromTable } from '../runOpFromTable';
import { bakePlacementOp } from './bakePlacementOp';
import { detachClipOp } from './detachClipOp';
import { makeClipOp } from './makeClipOp';
import { renameClipOp } from './renameClipOp';
import { resizeClipOp } from './resizeClipOp';
import { setPlacementOp } from './setPlacementOp';

type PartOp = (target: OpTarget, op: Op) => OpResult;

/** The ops that make, place, bake, copy, resize and rename parts. */
const partOps: ReadonlyMap<string, PartOp> = new Map<string, PartOp>([
  ['makeClip', makeClipOp],
  ['setPlacement', setPlacementOp],
  ['bakePlacement', bakePlacementOp],
  ['detachClip', detachClipOp],
  ['resizeClip', resizeClipOp],
  ['renameClip', renameClipOp],
]);

/** Runs one part op. */
export function executePartOp(target: OpTarget, op: Op): OpResult {
  return runOpFromTable(partOps, target, op);
}
