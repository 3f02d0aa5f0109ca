import type { DeformerParams } from '../../document/deformer';
import { validateDeformerParams } from '../../raster/validateDeformerParams';

/**
 * Warp parameters assembled from an op's own fields, once they hold: fields
 * the op left out (or sent as null) are left out of the pose, so optional
 * ones take their defaults.
 */
export function inlinePose(fields: Record<string, unknown>): DeformerParams | string {
  const pose = Object.fromEntries(Object.entries(fields).filter(([, value]) => value !== undefined && value !== null));
  return validateDeformerParams(pose) ?? (pose as unknown as DeformerParams);
}
