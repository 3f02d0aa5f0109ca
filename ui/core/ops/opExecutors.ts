import { executeDeformOp } from './deform/executeDeformOp';
import { executeDrawOp } from './drawing/executeDrawOp';
import { executeFrameOp } from './frame/executeFrameOp';
import { runLayerOp } from './layer/runLayerOp';
import type { Op } from './op';
import type { OpFamily } from './opRegistry';
import type { OpResult } from './opResult';
import type { OpTarget } from './opTarget';
import { executeTerrainOp } from './terrain/executeTerrainOp';

/** Runs one validated op of its family against the target. */
export type OpExecutor = (target: OpTarget, op: Op) => OpResult;

/**
 * The executor of each family, added here as each family lands. An op whose
 * family has no executor yet is refused as unknown, never reported as done.
 */
export const familyExecutors: ReadonlyMap<OpFamily, OpExecutor> = new Map<OpFamily, OpExecutor>([
  ['drawing', executeDrawOp],
  ['deform', executeDeformOp],
  ['terrain', executeTerrainOp],
  ['layer', runLayerOp],
  ['frame', executeFrameOp],
  ['tween', executeFrameOp],
]);
