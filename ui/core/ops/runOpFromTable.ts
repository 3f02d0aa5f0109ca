import { opName, opNameValue, type Op } from './op';
import { opFailure, type OpResult } from './opResult';
import type { OpTarget } from './opTarget';
import { plainValueText } from '../document/plainValueText';

/** Runs the op that the table holds under the op's name; a name it lacks is refused as unknown. */
export function runOpFromTable(
  table: ReadonlyMap<string, (target: OpTarget, op: Op) => OpResult>,
  target: OpTarget,
  op: Op,
): OpResult {
  const run = table.get(opName(op));
  if (!run) return opFailure(`unknown op: ${plainValueText(opNameValue(op))}`);
  return run(target, op);
}
