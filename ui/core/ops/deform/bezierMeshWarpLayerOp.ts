import type { BezierMesh, BezierMeshParams, Jitter } from '../../document/deformer';
import { validateBezierMesh, validateJitter } from '../../raster/validateDeformerParams';
import { opField, type Op } from '../op';
import type { OpResult } from '../opResult';
import type { OpTarget } from '../opTarget';
import { warpCelOp } from './warpCelOp';

/**
 * Bends the cel through a Bézier mesh: the mesh is checked before the
 * jitter, and the sub-step count is left to the bounds on the warp's work.
 */
export function bezierMeshWarpLayerOp(target: OpTarget, op: Op): OpResult {
  return warpCelOp(target, op, () => {
    const mesh = opField(op, 'mesh');
    const jitter = opField(op, 'jitter');
    const refusal = validateBezierMesh(mesh) ?? validateJitter(jitter);
    if (refusal !== null) return refusal;
    const pose: BezierMeshParams = { kind: 'bezierMesh', mesh: mesh as BezierMesh };
    const subdiv = opField(op, 'subdiv');
    if (subdiv != null) pose.subdiv = subdiv as number;
    if (jitter != null) pose.jitter = jitter as Jitter;
    return pose;
  });
}
