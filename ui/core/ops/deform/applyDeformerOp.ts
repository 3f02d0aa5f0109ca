import { opField, type Op } from '../op';
import type { OpResult } from '../opResult';
import type { OpTarget } from '../opTarget';
import { resolveDeformerParams } from '../resolveDeformerParams';
import { warpCelOp } from './warpCelOp';

/** Warps the cel with a saved deformer or with parameters given inline. */
export function applyDeformerOp(target: OpTarget, op: Op): OpResult {
  return warpCelOp(target, op, () =>
    resolveDeformerParams(target.doc, opField(op, 'deformerId'), opField(op, 'params')),
  );
}
