import { opName, opNameValue, type Op } from './op';
import { familyExecutors } from './opExecutors';
import { opRegistryEntry } from './opRegistry';
import { opFailure, type OpResult } from './opResult';
import type { OpTarget } from './opTarget';
import { plainValueText } from '../document/plainValueText';

/** Hands the op to its family's executor; an op with none is unknown. */
export function dispatchOp(target: OpTarget, op: Op): OpResult {
  const entry = opRegistryEntry(opName(op));
  const executor = entry && familyExecutors.get(entry.family);
  if (!executor) return opFailure(`unknown op: ${plainValueText(opNameValue(op))}`);
  return executor(target, op);
}
