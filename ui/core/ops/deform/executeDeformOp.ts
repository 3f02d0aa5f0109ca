import type { Op } from '../op';
import type { OpResult } from '../opResult';
import type { OpTarget } from '../opTarget';
import { runOpFromTable } from '../runOpFromTable';
import { applyDeformerOp } from './applyDeformerOp';
import { applyDeformerTweenOp } from './applyDeformerTweenOp';
import { bezierMeshWarpLayerOp } from './bezierMeshWarpLayerOp';
import { deleteDeformerOp } from './deleteDeformerOp';
import { duplicateDeformerOp } from './duplicateDeformerOp';
import { freeTransformLayerOp } from './freeTransformLayerOp';
import { meshWarpLayerOp } from './meshWarpLayerOp';
import { puppetWarpLayerOp } from './puppetWarpLayerOp';
import { renameDeformerOp } from './renameDeformerOp';
import { saveDeformerOp } from './saveDeformerOp';

type DeformOp = (target: OpTarget, op: Op) => OpResult;

const deformOps: ReadonlyMap<string, DeformOp> = new Map<string, DeformOp>([
  ['meshWarpLayer', meshWarpLayerOp],
  ['bezierMeshWarpLayer', bezierMeshWarpLayerOp],
  ['puppetWarpLayer', puppetWarpLayerOp],
  ['freeTransformLayer', freeTransformLayerOp],
  ['applyDeformer', applyDeformerOp],
  ['applyDeformerTween', applyDeformerTweenOp],
  ['saveDeformer', saveDeformerOp],
  ['deleteDeformer', deleteDeformerOp],
  ['renameDeformer', renameDeformerOp],
  ['duplicateDeformer', duplicateDeformerOp],
]);

/** Runs one warp of a cel, or one edit of the document's deformer library. */
export function executeDeformOp(target: OpTarget, op: Op): OpResult {
  return runOpFromTable(deformOps, target, op);
}
