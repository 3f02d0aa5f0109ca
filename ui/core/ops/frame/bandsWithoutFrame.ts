import type { Document } from '../../document/document';
import { frameIdsBetween } from '../../document/frameRange';
import type { Layer } from '../../document/layer';
import { endsWithoutFrame } from './endsWithoutFrame';

/**
 * The layer list once a frame is gone: a placement band ending on the frame
 * moves that end one frame inward, and a band of that frame alone turns its
 * layer into an empty image layer. The same list when no band ends there.
 */
export function bandsWithoutFrame(document: Pick<Document, 'frames' | 'layers'>, frameId: string): Layer[] {
  let changed = false;
  const layers = document.layers.map((layer) => {
    const { placement } = layer;
    if (layer.kind !== 'clip' || !placement) return layer;
    const band = frameIdsBetween(placement, document.frames);
    if (band.length === 0 || (band[0] !== frameId && band[band.length - 1] !== frameId)) return layer;
    changed = true;
    if (band.length === 1) {
      const plain = { ...layer };
      delete plain.kind;
      delete plain.placement;
      return plain;
    }
    return { ...layer, placement: { ...placement, ...endsWithoutFrame(placement, band, frameId) } };
  });
  return changed ? layers : document.layers;
}
