import type { Document } from '../../document/document';
import type { Layer } from '../../document/layer';
import { descendantLayers } from '../../document/layerTree';

/** The array index right after the layer's whole subtree: the top of a group, or directly above a layer. */
export function indexAfterSubtree(document: Document, layer: Layer): number {
  return document.layers.indexOf(layer) + 1 + descendantLayers(document, layer.id).length;
}
