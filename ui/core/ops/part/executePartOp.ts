import { opName, opNameValue, type Op } from '../op';
import { opFailure, type OpResult } from '../opResult';
import type { OpTarget } from '../opTarget';
import { plainValueText } from '../plainValueText';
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
  const run = partOps.get(opName(op));
  if (!run) return opFailure(`unknown op: ${plainValueText(opNameValue(op))}`);
  return run(target, op);
}
