import type { Document } from '../document/document';
import { withFrameLayerOrder } from '../document/frameLayerOrder';
import type { Layer } from '../document/layer';
import { ancestorGroups, findLayer } from '../document/layerTree';
import { layerTreeIndex } from '../document/layerTreeIndex';
import { clipMaskSet } from './clipMaskSet';
import { layerPixels } from './layerPixels';
import { maskPixels } from './maskPixels';

/**
 * A copy of the layer's cel pixels at the frame, cut by its clip mask as the
 * cels alone give it (no previews and no rendered parts: a part layer as base
 * covers nothing); null when the layer has no cel there. For an id that names
 * no layer, a copy of the cel stored under it, uncut.
 */
export function clippedLayerPixels(document: Document, layerId: string, frameId: string): Uint8Array | null {
  const ordered = withFrameLayerOrder(document, frameId);
  const layer = findLayer(ordered, layerId);
  const pixels = layerPixels(document, { id: layerId }, frameId);
  if (!pixels) return null;
  const mask = layer ? (clipMaskSet(ordered, frameId, new Map(), layerTreeIndex(ordered))?.maskFor(layer) ?? null) : null;
  return mask ? maskPixels(pixels, mask) : pixels.slice();
}

/** Whether the layer or one of its groups is clipped. */
export function isClipMasked(document: Document, layer: Layer): boolean {
  return layer.clipped === true || ancestorGroups(document, layer.id).some((group) => group.clipped === true);
}
