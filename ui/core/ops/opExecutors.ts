import { executeDeformOp } from './deform/executeDeformOp';
import { executeDrawOp } from './drawing/executeDrawOp';
import { executeDocumentOp } from './document/executeDocumentOp';
import { executeFrameOp } from './frame/executeFrameOp';
import { runLayerOp } from './layer/runLayerOp';
import { executePartOp } from './part/executePartOp';
import type { Op } from './op';
import type { OpFamily } from './opRegistry';
import type { OpResult } from './opResult';
import type { OpTarget } from './opTarget';
import { executePaletteOp } from './palette/executePaletteOp';
import { executeTerrainOp } from './terrain/executeTerrainOp';

/** Runs one validated op of its family against the target. */
export type OpExecutor = (target: OpTarget, op: Op) => OpResult;

/** The executor of each family; the frame and tween families share one. */
export const familyExecutors: ReadonlyMap<OpFamily, OpExecutor> = new Map<OpFamily, OpExecutor>([
  ['drawing', executeDrawOp],
  ['deform', executeDeformOp],
  ['terrain', executeTerrainOp],
  ['layer', runLayerOp],
  ['document', executeDocumentOp],
  ['part', executePartOp],
  ['palette', executePaletteOp],
  ['frame', executeFrameOp],
  ['tween', executeFrameOp],
]);
