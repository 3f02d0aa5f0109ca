import {
  ancestorGroups,
  childLayers,
  descendantLayers,
  effectiveLocked,
  effectiveVisible,
  findClipBase,
  findLayer,
  type LayerHolder,
} from './layerTree';
import type { LayerTreeIndex } from './layerTreeIndex';

/**
 * For tests: the index's questions answered one at a time by the plain
 * queries, each walking the whole list, as the compositor first asked them.
 */
export function plainLayerTreeIndex(holder: LayerHolder): LayerTreeIndex {
  return {
    layers: holder.layers,
    findLayer: (layerId) => findLayer(holder, layerId),
    childLayers: (groupId) => childLayers(holder, groupId),
    ancestorGroups: (layerId) => ancestorGroups(holder, layerId),
    hasClippedAncestor: (layerId) => ancestorGroups(holder, layerId).some((group) => group.clipped),
    effectiveVisible: (layer) => effectiveVisible(holder, layer),
    effectiveLocked: (layer) => effectiveLocked(holder, layer),
    findClipBase: (layer) => findClipBase(holder, layer),
    descendantCount: (groupId) => descendantLayers(holder, groupId).length,
  };
}
