import { opField, type Op } from '../op';
import type { OpResult } from '../opResult';
import type { OpTarget } from '../opTarget';
import { inlinePose } from './inlinePose';
import { warpCelOp } from './warpCelOp';

/** Maps the source quadrilateral (the canvas when none is given) onto four corners. */
export function freeTransformLayerOp(target: OpTarget, op: Op): OpResult {
  return warpCelOp(target, op, () =>
    inlinePose({
      kind: 'freeTransform',
      corners: opField(op, 'corners'),
      srcCorners: opField(op, 'srcCorners'),
      jitter: opField(op, 'jitter'),
    }),
  );
}
