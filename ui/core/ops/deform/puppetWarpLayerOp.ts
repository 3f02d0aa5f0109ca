import { opField, type Op } from '../op';
import type { OpResult } from '../opResult';
import type { OpTarget } from '../opTarget';
import { inlinePose } from './inlinePose';
import { warpCelOp } from './warpCelOp';

/** Moves the cel so that each pin's source point lands on its destination. */
export function puppetWarpLayerOp(target: OpTarget, op: Op): OpResult {
  return warpCelOp(target, op, () =>
    inlinePose({ kind: 'puppet', pins: opField(op, 'pins'), jitter: opField(op, 'jitter') }),
  );
}
