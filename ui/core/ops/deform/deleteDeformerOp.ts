import { opField, type Op } from '../op';
import { opFailure, type OpResult } from '../opResult';
import type { OpTarget } from '../opTarget';
import { libraryDeformerIndex } from './libraryDeformerIndex';

/** Removes a deformer from the library; spans made from it keep their own copy of the pose. */
export function deleteDeformerOp(target: OpTarget, op: Op): OpResult {
  const index = libraryDeformerIndex(target.doc, opField(op, 'deformerId'));
  if (typeof index === 'string') return opFailure(index);
  target.willEditInPlace?.(target.doc.deformers);
  target.doc.deformers.splice(index, 1);
  return { ok: true, changed: 0 };
}
