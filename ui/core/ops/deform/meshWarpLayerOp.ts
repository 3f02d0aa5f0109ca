import { isRecord } from '../../raster/uncheckedFields';
import { opField, type Op } from '../op';
import type { OpResult } from '../opResult';
import type { OpTarget } from '../opTarget';
import { plainValueText } from '../../document/plainValueText';
import { inlinePose } from './inlinePose';
import { warpCelOp } from './warpCelOp';

/** Bends the cel through a point mesh; only the mesh's grid fields are read. */
export function meshWarpLayerOp(target: OpTarget, op: Op): OpResult {
  return warpCelOp(target, op, () => {
    const mesh = opField(op, 'mesh');
    if (!isRecord(mesh)) return `mesh must be {cols, rows, points, xs?, ys?}, got: ${plainValueText(mesh)}`;
    const { cols, rows, points, xs, ys } = mesh;
    return inlinePose({ kind: 'mesh', cols, rows, points, xs, ys, jitter: opField(op, 'jitter') });
  });
}
