import { newId } from '../../document/recordId';
import type { Ramp } from '../../document/ramp';
import { opField, type Op } from '../op';
import { opFailure, type OpResult } from '../opResult';
import type { OpTarget } from '../opTarget';
import { validateRampIndices } from '../validateRampIndices';
import { checkRampName } from './checkRampName';

/** Appends a named ramp of palette slots, in ramp order; not an undo step. */
export function addRampOp(target: OpTarget, op: Op): OpResult {
  const { doc } = target;
  const named = checkRampName(doc, opField(op, 'name'));
  if (typeof named === 'string') return opFailure(named);
  const indices = opField(op, 'indices');
  const refusal = validateRampIndices(doc, indices);
  if (refusal) return opFailure(refusal);
  const ramp: Ramp = { id: newId('ramp'), name: named.name, indices: (indices as number[]).slice() };
  target.willEditInPlace?.(doc.ramps);
  doc.ramps.push(ramp);
  return { ok: true, changed: 0, rampId: ramp.id };
}
