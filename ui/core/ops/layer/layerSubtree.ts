import type { Document } from '../../document/document';
import type { Layer } from '../../document/layer';
import { descendantLayers } from '../../document/layerTree';

/** The layer followed by every layer below it, in array order. */
export function layerSubtree(document: Document, layer: Layer): Layer[] {
  return [layer, ...descendantLayers(document, layer.id)];
}
