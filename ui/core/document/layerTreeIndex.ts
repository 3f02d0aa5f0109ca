import type { Layer } from './layer';
import { descendantLayers, findClipBase, layersById, parentChain, type LayerHolder } from './layerTree';

/**
 * The layer-tree queries of one layer list, answered from maps built once,
 * so that code asking them of every layer (compositing a frame, describing a
 * document) stays linear in the layer count. The answers are those of the
 * plain queries in layerTree.ts, malformed trees included; the list must not
 * change while the index is in use.
 */
export interface LayerTreeIndex {
  readonly layers: readonly Layer[];
  findLayer(layerId: string): Layer | undefined;
  /** The layers directly inside a group (or at the root without one), in array order; do not change the list. */
  childLayers(groupId?: string | null): readonly Layer[];
  ancestorGroups(layerId: string): Layer[];
  /** Whether any ancestor group of the layer with that id is clipped. */
  hasClippedAncestor(layerId: string): boolean;
  effectiveVisible(layer: Layer): boolean;
  effectiveLocked(layer: Layer): boolean;
  findClipBase(layer: Layer): Layer | undefined;
  /** How many layers `descendantLayers` finds below the group. */
  descendantCount(groupId: string): number;
}

/**
 * Whether `holds` is true of a layer and of every layer its parent chain
 * reaches, worked out once per layer. The chain of a layer that is the first
 * of its id is everything reachable upward, and so is its parent's chain
 * plus the parent, so one answer per layer serves every child; a later layer
 * of a repeated id stops where its own id comes back, and walks its chain.
 */
function everyUpward(byId: ReadonlyMap<string, Layer>, holds: (layer: Layer) => boolean) {
  const known = new Map<Layer, boolean>();
  return (layer: Layer): boolean => {
    if (byId.get(layer.id) !== layer) return holds(layer) && parentChain(byId, layer).every(holds);
    const path: Layer[] = [];
    const onPath = new Map<Layer, number>();
    let above = true;
    for (let current: Layer | undefined = layer; current; ) {
      const answer = known.get(current);
      if (answer !== undefined) {
        above = answer;
        break;
      }
      const start = onPath.get(current);
      if (start !== undefined) {
        // A parent cycle: every layer on it reaches exactly the others.
        const cycle = path.splice(start);
        above = cycle.every(holds);
        for (const member of cycle) known.set(member, above);
        break;
      }
      onPath.set(current, path.length);
      path.push(current);
      current = current.parentId === undefined ? undefined : byId.get(current.parentId);
    }
    for (let at = path.length - 1; at >= 0; at--) {
      above = holds(path[at]) && above;
      known.set(path[at], above);
    }
    return known.get(layer)!;
  };
}

/**
 * Per group id, how many layers `descendantLayers` finds below it, or null
 * when the list is not plain enough for the one-pass count: a repeated id,
 * or a layer listed before its parent. Otherwise the forward walk finds a
 * layer below every group on its parent chain, so each subtree size is the
 * sum of its children's.
 */
function plainDescendantCounts(layers: readonly Layer[], positions: ReadonlyMap<string, number>): Map<string, number> | null {
  if (positions.size !== layers.length) return null;
  const subtreeSize = new Array<number>(layers.length).fill(1);
  for (let at = layers.length - 1; at >= 0; at--) {
    const { parentId } = layers[at];
    if (parentId === undefined) continue;
    const parentAt = positions.get(parentId);
    if (parentAt === undefined) continue;
    if (parentAt >= at) return null;
    subtreeSize[parentAt] += subtreeSize[at];
  }
  return new Map(layers.map((layer, at) => [layer.id, subtreeSize[at] - 1]));
}

export function layerTreeIndex(holder: LayerHolder): LayerTreeIndex {
  const { layers } = holder;
  const byId = layersById(holder);
  const positions = new Map<string, number>();
  const children = new Map<string | undefined, Layer[]>();
  // The nearest lower sibling that is not clipped, per position.
  const unclippedBelow: (Layer | undefined)[] = [];
  const lastUnclipped = new Map<string | undefined, Layer>();
  layers.forEach((layer, at) => {
    if (!positions.has(layer.id)) positions.set(layer.id, at);
    const siblings = children.get(layer.parentId);
    if (siblings) siblings.push(layer);
    else children.set(layer.parentId, [layer]);
    unclippedBelow.push(lastUnclipped.get(layer.parentId));
    if (!layer.clipped) lastUnclipped.set(layer.parentId, layer);
  });
  const visibleUpward = everyUpward(byId, (layer) => layer.visible);
  const unlockedUpward = everyUpward(byId, (layer) => layer.locked !== true);
  const unclippedUpward = everyUpward(byId, (layer) => !layer.clipped);
  let descendantCounts: Map<string, number> | null | undefined;
  const noLayers: readonly Layer[] = [];

  return {
    layers,
    findLayer: (layerId) => byId.get(layerId),
    childLayers: (groupId) => children.get(groupId ?? undefined) ?? noLayers,
    ancestorGroups(layerId) {
      const layer = byId.get(layerId);
      return layer ? parentChain(byId, layer) : [];
    },
    hasClippedAncestor(layerId) {
      const layer = byId.get(layerId);
      // The layer and everything above it unclipped covers its ancestors too.
      if (!layer || unclippedUpward(layer)) return false;
      return parentChain(byId, layer).some((group) => group.clipped);
    },
    effectiveVisible: (layer) => layer.visible && visibleUpward(layer),
    effectiveLocked(layer) {
      if (layer.locked) return true;
      return !unlockedUpward(layer);
    },
    findClipBase(layer) {
      if (!layer.clipped) return undefined;
      // A repeated id is looked up from its first layer, as the plain query does.
      if (byId.get(layer.id) !== layer) return findClipBase(holder, layer);
      return unclippedBelow[positions.get(layer.id)!];
    },
    descendantCount(groupId) {
      if (descendantCounts === undefined) descendantCounts = plainDescendantCounts(layers, positions);
      if (!descendantCounts) return descendantLayers(holder, groupId).length;
      // An id that names no layer can still be some layers' parent.
      return descendantCounts.get(groupId) ?? descendantLayers(holder, groupId).length;
    },
  };
}
