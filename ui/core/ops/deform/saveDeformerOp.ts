import { cloneJson } from '../../document/cloneJson';
import type { DeformerParams } from '../../document/deformer';
import { newId } from '../../document/recordId';
import { validateDeformerParams } from '../../raster/validateDeformerParams';
import { validateWarpWork } from '../../raster/warpWorkLimits';
import { deformerParamsDepthRefusal } from '../deformerParamsDepth';
import { opField, type Op } from '../op';
import { opFailure, type OpResult } from '../opResult';
import type { OpTarget } from '../opTarget';
import { givenDeformerName } from './givenDeformerName';

/**
 * Appends a copy of the parameters to the deformer library. Library edits
 * are not undo steps; the engine marks the document changed.
 */
export function saveDeformerOp(target: OpTarget, op: Op): OpResult {
  const params = opField(op, 'params');
  const refusal = validateDeformerParams(params) ?? deformerParamsDepthRefusal(params) ?? validateWarpWork(params);
  if (refusal !== null) return opFailure(refusal);
  const { deformers } = target.doc;
  const deformerId = newId('deformer');
  target.willEditInPlace?.(deformers);
  deformers.push({
    id: deformerId,
    name: givenDeformerName(opField(op, 'name'), `Deformer ${deformers.length + 1}`),
    params: cloneJson(params as DeformerParams),
  });
  return { ok: true, changed: 0, deformerId };
}
