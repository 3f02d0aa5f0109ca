import { opField, type Op } from '../op';
import { opFailure, type OpResult } from '../opResult';
import type { OpTarget } from '../opTarget';
import { plainValueText } from '../../document/plainValueText';
import { libraryDeformerIndex } from './libraryDeformerIndex';

/** Gives a deformer the name exactly as passed: not trimmed, not made unique. */
export function renameDeformerOp(target: OpTarget, op: Op): OpResult {
  const index = libraryDeformerIndex(target.doc, opField(op, 'deformerId'));
  if (typeof index === 'string') return opFailure(index);
  const name = opField(op, 'name');
  // A name that is not text would be saved as a broken record.
  if (typeof name !== 'string') return opFailure(`deformer name must be a string, got: ${plainValueText(name)}`);
  const { deformers } = target.doc;
  target.willEditInPlace?.(deformers);
  deformers[index] = { ...deformers[index], name };
  return { ok: true, changed: 0 };
}
