import type { Document } from './document';
import type { Layer } from './layer';
import { sameLayerOrder, type LayerOrder } from './layerOrder';

/** A frame's order that the user is arranging and has not committed yet. */
export interface LayerOrderPreview {
  frameId: string;
  /** The fingerprint of the layer tree when the preview began. */
  layerFP: string;
  order: LayerOrder;
}

/**
 * A text that names every layer with its parent. It changes when a layer is
 * added, removed or moved to another parent, and not when layers are restacked.
 */
export function layerFP(layers: readonly Layer[]): string {
  return layers
    .map((layer) => `${layer.id}/${layer.parentId ?? ''}`)
    .sort()
    .join('|');
}

/**
 * The document as the preview shows it: a shallow copy whose previewed frame
 * carries the previewed order. The document itself comes back when there is
 * nothing to show, the frame is gone, or the layer tree changed under the preview.
 */
export function withOrderPreview<T extends Pick<Document, 'layers' | 'frames'>>(
  document: T,
  preview?: LayerOrderPreview | null,
): T {
  if (!preview) return document;
  const index = document.frames.findIndex((frame) => frame.id === preview.frameId);
  if (index < 0) return document;
  if (layerFP(document.layers) !== preview.layerFP) return document;
  const frame = document.frames[index];
  if (sameLayerOrder(frame.layerOrder, preview.order)) return document;
  const frames = document.frames.slice();
  frames[index] = { ...frame, layerOrder: preview.order.slice() };
  return { ...document, frames };
}
