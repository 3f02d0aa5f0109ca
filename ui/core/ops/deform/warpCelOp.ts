import type { DeformerParams } from '../../document/deformer';
import { deformPixels } from '../../raster/deformPixels';
import { validateWarpWork } from '../../raster/warpWorkLimits';
import { commitCelPixels } from '../commitCelPixels';
import { opField, type Op } from '../op';
import { opFailure, type OpResult } from '../opResult';
import type { OpTarget } from '../opTarget';
import { resolveOptionalMask } from '../resolveOptionalMask';
import { drawTargetCel } from '../drawing/drawTarget';

/** Reads the pose an op asks for from its parameters, or the message refusing them. */
export type PoseReader = (target: OpTarget, op: Op) => DeformerParams | string;

/**
 * The road every warping op takes: the target cel, the op's pose, the bounds
 * on the warp's work, the mask, then the warp committed as one step. The
 * first refusal answers and nothing changes.
 */
export function warpCelOp(target: OpTarget, op: Op, readPose: PoseReader): OpResult {
  const cel = drawTargetCel(target, op);
  if (typeof cel === 'string') return opFailure(cel);
  const pose = readPose(target, op);
  if (typeof pose === 'string') return opFailure(pose);
  const tooMuchWork = validateWarpWork(pose);
  if (tooMuchWork !== null) return opFailure(tooMuchWork);
  const { width, height } = target.doc;
  const mask = resolveOptionalMask(opField(op, 'mask'), width, height, target.doc);
  if (typeof mask === 'string') return opFailure(mask);
  return { ok: true, changed: commitCelPixels(target, cel, deformPixels(cel.pixels, width, height, pose, mask)) };
}
