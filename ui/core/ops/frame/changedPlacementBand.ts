import type { Document, Frame } from '../../document/document';
import { frameIdsBetween } from '../../document/frameRange';

/** The name of the first placement layer whose band of frames the new order changes. */
export function changedPlacementBand(
  document: Pick<Document, 'layers' | 'frames'>,
  frames: readonly Pick<Frame, 'id'>[],
): string | undefined {
  for (const layer of document.layers) {
    if (layer.kind !== 'clip' || !layer.placement) continue;
    const before = frameIdsBetween(layer.placement, document.frames);
    const after = frameIdsBetween(layer.placement, frames);
    if (JSON.stringify(before) !== JSON.stringify(after)) return layer.name;
  }
  return undefined;
}
