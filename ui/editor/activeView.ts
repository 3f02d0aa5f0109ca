import type { Document } from '../core/document/document';
import { layersInFrameOrder } from '../core/document/frameLayerOrder';

/**
 * The layer that stays active: the given one while it exists, else the
 * topmost in the frame's stack ("" without layers).
 */
export function validLayerId(document: Document, layerId: string, frameId: string): string {
  if (document.layers.some((layer) => layer.id === layerId)) return layerId;
  return layersInFrameOrder(document, frameId).at(-1)?.id ?? '';
}

/** The frame that stays active: the given one while it exists, else the first or the last frame. */
export function validFrameId(document: Document, frameId: string, otherwise: 'first' | 'last'): string {
  if (document.frames.some((frame) => frame.id === frameId)) return frameId;
  return (otherwise === 'first' ? document.frames[0] : document.frames.at(-1))?.id ?? '';
}
