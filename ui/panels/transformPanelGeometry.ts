import { isParallelogram, quadGeometry } from '../core/raster/quadGeometry';
import type { TransformPanelGeometry, TransformPanelTarget } from './transformPanelTarget';

/**
 * The fields of a target: a free transform reads its corners (mean edge lengths, top edge angle) and
 * sizes "%" entries against the corners it started from; a box target reads its bounds at angle 0
 * and sizes "%" entries against its current size.
 */
export function transformPanelGeometry(target: TransformPanelTarget): TransformPanelGeometry {
  if (target.kind === 'transform') {
    const source = target.srcCorners ? quadGeometry(target.srcCorners) : null;
    return {
      ...quadGeometry(target.corners),
      skewed: !isParallelogram(target.corners, 1e-4),
      percentBase: source ? { w: source.w, h: source.h } : null,
    };
  }
  const { x, y, w, h } = target.bounds;
  return { x, y, w, h, angle: 0, skewed: false, percentBase: { w, h } };
}
