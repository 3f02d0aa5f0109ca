import type { Document } from '../core/document/document';
import type { Jitter } from '../core/document/deformer';
import { flattenFrameWithOverrides } from '../core/raster/blendFrame';
import { deformPixels } from '../core/raster/deformPixels';
import { withJitter } from '../core/raster/withJitter';
import type { TransformSession } from './transformSession';

/**
 * The session's frame as the commit would leave it: each target layer shows
 * its source copy deformed by the session's parameters inside the session's
 * mask, over the frame as shown. The document itself is not touched.
 */
export function transformPreviewPixels(shown: Document, session: TransformSession, jitter: Jitter | null): Uint8Array {
  const { width, height } = shown;
  const params = withJitter(session.params, jitter);
  const overrides = session.targets.map(({ layerId, source }) => ({
    layerId,
    pixels: deformPixels(source, width, height, params, session.mask),
  }));
  return flattenFrameWithOverrides(shown, session.frameId, overrides);
}
