import type { Document } from '../core/document/document';
import type { Layer } from '../core/document/layer';
import { ancestorGroups } from '../core/document/layerTree';

/** The document showing only that layer: every other layer hidden, except the groups that hold it. */
export function isolateLayer<T extends Pick<Document, 'layers'>>(document: T, layerId: string): T {
  const kept = new Set([layerId, ...ancestorGroups(document, layerId).map((group) => group.id)]);
  const hide = (layer: Layer) => (kept.has(layer.id) || !layer.visible ? layer : { ...layer, visible: false });
  const layers = document.layers.map(hide);
  return { ...document, layers };
}
