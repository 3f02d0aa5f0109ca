import { hasOpKey, opName, opNameValue, type Op } from './op';
import { familyExecutors } from './opExecutors';
import { opRegistryEntry } from './opRegistry';
import { opFailure, type OpResult } from './opResult';
import type { OpTarget } from './opTarget';
import { plainValueText } from '../document/plainValueText';

/** Why an op has no executor: it names none, names it with something other than a text, or names no op we know. */
function unknownOpMessage(op: Op): string {
  if (!hasOpKey(op, 'op')) return "op has no name: an op is {op:'<name>', ...its parameters}, e.g. {op:'drawPixels', pixels}";
  const name = opNameValue(op);
  if (typeof name !== 'string') return `op name must be a text such as 'drawPixels', got: ${plainValueText(name)}`;
  return `unknown op: ${plainValueText(name)}`;
}

/** Hands the op to its family's executor; an op with none is unknown. */
export function dispatchOp(target: OpTarget, op: Op): OpResult {
  const entry = opRegistryEntry(opName(op));
  const executor = entry && familyExecutors.get(entry.family);
  if (!executor) return opFailure(unknownOpMessage(op));
  return executor(target, op);
}
