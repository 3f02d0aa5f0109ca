import type { Document } from '../core/document/document';
import { layerRenderKey } from './layerRenderKey';

/** What of a layer decides how it and the layers beside it are composited. */
export interface LayerShape {
  id: string;
  /** `layerRenderKey` of the layer. */
  key: string;
  parentId: string | undefined;
  clipped: boolean;
  placesPart: boolean;
}

export function layerShapes(document: Document): LayerShape[] {
  return document.layers.map((layer) => ({
    id: layer.id,
    key: layerRenderKey(layer),
    parentId: layer.parentId,
    clipped: layer.clipped === true,
    placesPart: layer.kind === 'clip',
  }));
}

/** Whether the nearest layer above the one at `index` with the same parent is clipped (onto the layers below it). */
function clippedSiblingAbove(layers: readonly LayerShape[], index: number): boolean {
  const { parentId } = layers[index];
  for (let above = index + 1; above < layers.length; above++) {
    if (layers[above].parentId === parentId) return layers[above].clipped;
  }
  return false;
}

/**
 * Whether the layer list `now` is `before` with some layers added or taken
 * out and nothing else changed, in a way that leaves how the other layers
 * composite as it was: none of them places a part (which shows in every
 * frame of its span without a cel) and none is the base a clipped layer
 * above it clips onto. Such a change shows only in the frames where those
 * layers have cels, so only their composites need making again.
 */
export function onlyLayersAddedOrRemoved(before: readonly LayerShape[], now: readonly LayerShape[]): boolean {
  const beforeIds = new Set(before.map((layer) => layer.id));
  const nowIds = new Set(now.map((layer) => layer.id));
  const keptBefore = before.filter((layer) => nowIds.has(layer.id));
  const keptNow = now.filter((layer) => beforeIds.has(layer.id));
  if (keptBefore.length === before.length && keptNow.length === now.length) return false;
  if (keptBefore.length !== keptNow.length) return false;
  if (keptBefore.some((layer, index) => layer.key !== keptNow[index].key)) return false;
  const harmless = (layers: readonly LayerShape[], others: ReadonlySet<string>) =>
    layers.every(
      (layer, index) =>
        others.has(layer.id) || (!layer.placesPart && (layer.clipped || !clippedSiblingAbove(layers, index))),
    );
  return harmless(now, beforeIds) && harmless(before, nowIds);
}
