import { opField, type Op } from '../op';
import { opFailure, type OpResult } from '../opResult';
import type { OpTarget } from '../opTarget';
import { validateRampIndices } from '../validateRampIndices';
import { checkRampName } from './checkRampName';
import { rampParam } from './rampParam';

/** Renames a ramp and/or gives it other slots; its cycle stays. Not an undo step. */
export function setRampOp(target: OpTarget, op: Op): OpResult {
  const { doc } = target;
  const ramp = rampParam(doc, opField(op, 'rampId'));
  if (typeof ramp === 'string') return opFailure(ramp);
  const givenName = opField(op, 'name');
  const named = givenName === undefined ? null : checkRampName(doc, givenName, ramp.id);
  if (typeof named === 'string') return opFailure(named);
  const indices = opField(op, 'indices');
  if (indices !== undefined) {
    const refusal = validateRampIndices(doc, indices);
    if (refusal) return opFailure(refusal);
  }
  target.willEditInPlace?.(ramp, doc.ramps);
  if (named) ramp.name = named.name;
  if (indices !== undefined) ramp.indices = (indices as number[]).slice();
  return { ok: true, changed: 0, rampId: ramp.id };
}
