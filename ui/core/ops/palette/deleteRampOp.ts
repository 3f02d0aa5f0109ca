import { opField, type Op } from '../op';
import { opFailure, type OpResult } from '../opResult';
import type { OpTarget } from '../opTarget';
import { rampParam } from './rampParam';

/** Removes a ramp with its cycle; not an undo step. */
export function deleteRampOp(target: OpTarget, op: Op): OpResult {
  const { doc } = target;
  const ramp = rampParam(doc, opField(op, 'rampId'));
  if (typeof ramp === 'string') return opFailure(ramp);
  doc.ramps = doc.ramps.filter((entry) => entry !== ramp);
  return { ok: true, changed: 0 };
}
