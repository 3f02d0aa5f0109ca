import { getCel } from '../core/document/cel';
import type { Document } from '../core/document/document';

/** A cel named by its layer and frame. */
export interface CelRef {
  layerId: string;
  frameId: string;
}

/**
 * The cels a flip of several cels turns: the existing cels of the layers (in
 * the given order) at the frames (in document order), each shared image
 * once, so that a linked image is not flipped twice back to where it was.
 */
export function celsForFlip(document: Document, layerIds: readonly string[], frameIds: readonly string[]): CelRef[] {
  const wanted = new Set(frameIds);
  const frames = document.frames.filter((frame) => wanted.has(frame.id));
  const images = new Set<string>();
  const cels: CelRef[] = [];
  for (const layerId of new Set(layerIds)) {
    for (const frame of frames) {
      const cel = getCel(document, layerId, frame.id);
      if (!cel || images.has(cel.imageId)) continue;
      images.add(cel.imageId);
      cels.push({ layerId, frameId: frame.id });
    }
  }
  return cels;
}
