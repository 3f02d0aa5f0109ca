import type { Cel, Document } from '../../document/document';

/** Every stored cel of the layers, in the cel map's order. */
export function celsOfLayers(document: Document, layerIds: ReadonlySet<string>): Cel[] {
  return [...document.cels.values()].filter((cel) => layerIds.has(cel.layerId));
}
