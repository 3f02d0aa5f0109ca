import type { Document } from '../core/document/document';
import { ancestorGroups, descendantLayers, findLayer } from '../core/document/layerTree';

/**
 * Where a new top-level layer goes above the given one: directly above the
 * subtree of its outermost group (the layer itself when it stands at the top
 * level), so the new layer never splits a group; the top of the list when
 * no such layer exists.
 */
export function topLevelIndexAbove(document: Document, layerId: string | null): number {
  const layer = layerId === null ? undefined : findLayer(document, layerId);
  if (!layer) return document.layers.length;
  const outermost = ancestorGroups(document, layer.id).at(-1) ?? layer;
  return document.layers.indexOf(outermost) + 1 + descendantLayers(document, outermost.id).length;
}
