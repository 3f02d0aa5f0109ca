import { opField, type Op } from '../op';
import { opFailure, type OpResult } from '../opResult';
import type { OpTarget } from '../opTarget';
import { plainValueText } from '../../document/plainValueText';

/** Removes a slice; an unrecorded edit. */
export function deleteSliceOp(target: OpTarget, op: Op): OpResult {
  const document = target.doc;
  const sliceId = opField(op, 'sliceId');
  if (!document.slices.some((slice) => slice.id === sliceId)) {
    return opFailure(`unknown slice: ${plainValueText(sliceId)}`);
  }
  document.slices = document.slices.filter((slice) => slice.id !== sliceId);
  return { ok: true, changed: 0 };
}
