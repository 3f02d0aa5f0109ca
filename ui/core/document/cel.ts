import type { Cel, Document } from './document';
import { newId } from './recordId';

/** A document or a part: anything that holds a cel map for a canvas size. */
type CelHolder = Pick<Document, 'width' | 'height' | 'cels'>;

/** The key of a cel in a cel map: "layerId:frameId". */
export function celKey(layerId: string, frameId: string): string {
  return `${layerId}:${frameId}`;
}

export function pixelCount(holder: Pick<Document, 'width' | 'height'>): number {
  return holder.width * holder.height;
}

export function blankPixels(width: number, height: number): Uint8Array {
  return new Uint8Array(width * height);
}

/** A new cel with a new image id; it is not stored anywhere. */
export function createCel(layerId: string, frameId: string, pixels: Uint8Array): Cel {
  return { layerId, frameId, imageId: newId('image'), pixels };
}

export function getCel(holder: Pick<Document, 'cels'>, layerId: string, frameId: string): Cel | undefined {
  return holder.cels.get(celKey(layerId, frameId));
}

/** The stored cel, or a new blank one that is stored first. */
export function ensureCel(holder: CelHolder, layerId: string, frameId: string): Cel {
  const key = celKey(layerId, frameId);
  const existing = holder.cels.get(key);
  if (existing) return existing;
  const cel = createCel(layerId, frameId, blankPixels(holder.width, holder.height));
  holder.cels.set(key, cel);
  return cel;
}

/**
 * The frames, in frame order, whose cel on the layer shares the image of the
 * cel at (layer, frame), that frame included; just that frame without a cel.
 */
export function linkedFrameIds(holder: Pick<Document, 'frames' | 'cels'>, layerId: string, frameId: string): string[] {
  const cel = getCel(holder, layerId, frameId);
  if (!cel) return [frameId];
  return holder.frames
    .filter((frame) => getCel(holder, layerId, frame.id)?.imageId === cel.imageId)
    .map((frame) => frame.id);
}
