import { cloneJson } from '../../document/cloneJson';
import { newId } from '../../document/recordId';
import { opField, type Op } from '../op';
import { opFailure, type OpResult } from '../opResult';
import type { OpTarget } from '../opTarget';
import { givenDeformerName } from './givenDeformerName';
import { libraryDeformerIndex } from './libraryDeformerIndex';

/** Appends a copy of a deformer, named after it unless a name is given. */
export function duplicateDeformerOp(target: OpTarget, op: Op): OpResult {
  const { deformers } = target.doc;
  const index = libraryDeformerIndex(target.doc, opField(op, 'deformerId'));
  if (typeof index === 'string') return opFailure(index);
  const source = deformers[index];
  const deformerId = newId('deformer');
  target.willEditInPlace?.(deformers);
  deformers.push({
    id: deformerId,
    name: givenDeformerName(opField(op, 'name'), `${source.name} copy`),
    params: cloneJson(source.params),
  });
  return { ok: true, changed: 0, deformerId };
}
