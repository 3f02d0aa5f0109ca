import type { Layer } from './layer';

/** A document, a part seen as a document, or any record that carries a layer list. */
export interface LayerHolder {
  readonly layers: readonly Layer[];
}

export function findLayer(holder: LayerHolder, layerId: string): Layer | undefined {
  return holder.layers.find((layer) => layer.id === layerId);
}

/** The layers directly inside a group (or at the root without one), in array order. */
export function childLayers(holder: LayerHolder, groupId?: string | null): Layer[] {
  const parentId = groupId ?? undefined;
  return holder.layers.filter((layer) => layer.parentId === parentId);
}

/**
 * Every layer below the group at any depth, in array order. One forward pass
 * finds the descendants that come after their parent, which group-first order
 * guarantees for all of them.
 */
export function descendantLayers(holder: LayerHolder, groupId: string): Layer[] {
  const inside = new Set([groupId]);
  const result: Layer[] = [];
  for (const layer of holder.layers) {
    if (layer.parentId !== undefined && inside.has(layer.parentId)) {
      inside.add(layer.id);
      result.push(layer);
    }
  }
  return result;
}

/** The first layer of each id, so that look-ups agree with `findLayer`. */
function layersById(holder: LayerHolder): Map<string, Layer> {
  const byId = new Map<string, Layer>();
  for (const layer of holder.layers) if (!byId.has(layer.id)) byId.set(layer.id, layer);
  return byId;
}

/**
 * The layer's parent chain, nearest first. The walk ends at the root, at a
 * missing parent, or where a parent cycle comes back to a visited layer.
 */
export function parentChain(byId: Pick<ReadonlyMap<string, Layer>, 'get'>, layer: Layer): Layer[] {
  const visited = new Set([layer.id]);
  const chain: Layer[] = [];
  let parentId = layer.parentId;
  while (parentId !== undefined && !visited.has(parentId)) {
    const parent = byId.get(parentId);
    if (!parent) break;
    visited.add(parentId);
    chain.push(parent);
    parentId = parent.parentId;
  }
  return chain;
}

export function ancestorGroups(holder: LayerHolder, layerId: string): Layer[] {
  const byId = layersById(holder);
  const layer = byId.get(layerId);
  return layer ? parentChain(byId, layer) : [];
}

export function effectiveVisible(holder: LayerHolder, layer: Layer): boolean {
  return layer.visible && parentChain(layersById(holder), layer).every((group) => group.visible);
}

export function effectiveLocked(holder: LayerHolder, layer: Layer): boolean {
  if (layer.locked) return true;
  if (layer.parentId === undefined) return false;
  return parentChain(layersById(holder), layer).some((group) => group.locked === true);
}

/** The nearest lower sibling that is not clipped itself, whatever the layer's own flag. */
function lowerUnclippedSibling(holder: LayerHolder, layer: Layer): Layer | undefined {
  const index = holder.layers.findIndex((candidate) => candidate.id === layer.id);
  for (let below = index - 1; below >= 0; below--) {
    const candidate = holder.layers[below];
    if (candidate.parentId === layer.parentId && !candidate.clipped) return candidate;
  }
  return undefined;
}

/** The layer a clipped layer is drawn through; none for a layer that is not clipped. */
export function findClipBase(holder: LayerHolder, layer: Layer): Layer | undefined {
  return layer.clipped ? lowerUnclippedSibling(holder, layer) : undefined;
}

/** Whether the layer has something below it to clip to. */
export function canClip(holder: LayerHolder, layer: Layer): boolean {
  return lowerUnclippedSibling(holder, layer) !== undefined;
}
