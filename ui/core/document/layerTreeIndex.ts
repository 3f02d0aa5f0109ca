import type { Layer } from './layer';
import { descendantLayers, findClipBase, parentChain, type LayerHolder } from './layerTree';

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

/** The flags that inherit down the tree, one bit each, set when the layer does not stop its subtree. */
const shown = 1;
const unlocked = 2;
const unclipped = 4;

function ownFlags(layer: Layer): number {
  return (layer.visible ? shown : 0) | (layer.locked !== true ? unlocked : 0) | (layer.clipped ? 0 : unclipped);
}

/**
 * Per position, for the first layer of each id: its own flags and-ed with
 * those of every layer its parent chain reaches, in one pass. That chain is
 * everything reachable upward, which for a layer is its parent's chain plus
 * the parent, so each answer serves every child; on a parent cycle every
 * member reaches exactly the others. (A later layer of a repeated id stops
 * where its own id comes back, so it walks its own chain instead.)
 */
function inheritedFlags(layers: readonly Layer[], positions: ReadonlyMap<string, number>): Uint8Array {
  const flags = new Uint8Array(layers.length);
  // 0: not reached yet, 1: on the walk under way, 2: done.
  const state = new Uint8Array(layers.length);
  const path: number[] = [];
  for (let start = 0; start < layers.length; start++) {
    if (state[start] === 2 || positions.get(layers[start].id) !== start) continue;
    path.length = 0;
    let above = shown | unlocked | unclipped;
    for (let at: number | undefined = start; at !== undefined; ) {
      if (state[at] === 2) {
        above = flags[at];
        break;
      }
      if (state[at] === 1) {
        const cycle = path.splice(path.indexOf(at));
        above = cycle.reduce((all, member) => all & ownFlags(layers[member]), above);
        for (const member of cycle) {
          flags[member] = above;
          state[member] = 2;
        }
        break;
      }
      state[at] = 1;
      path.push(at);
      const parentId: string | undefined = layers[at].parentId;
      at = parentId === undefined ? undefined : positions.get(parentId);
    }
    for (let step = path.length - 1; step >= 0; step--) {
      above &= ownFlags(layers[path[step]]);
      flags[path[step]] = above;
      state[path[step]] = 2;
    }
  }
  return flags;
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

/** The layers of each parent id (undefined for the root), in list order. */
function childrenByParent(layers: readonly Layer[]): Map<string | undefined, Layer[]> {
  const children = new Map<string | undefined, Layer[]>();
  for (const layer of layers) {
    const siblings = children.get(layer.parentId);
    if (siblings) siblings.push(layer);
    else children.set(layer.parentId, [layer]);
  }
  return children;
}

/** Per position, the nearest lower layer with the same parent id that is not clipped itself. */
function unclippedSiblingsBelow(layers: readonly Layer[]): (Layer | undefined)[] {
  const lastUnclipped = new Map<string | undefined, Layer>();
  return layers.map((layer) => {
    const below = lastUnclipped.get(layer.parentId);
    if (!layer.clipped) lastUnclipped.set(layer.parentId, layer);
    return below;
  });
}

export function layerTreeIndex(holder: LayerHolder): LayerTreeIndex {
  const { layers } = holder;
  // Where the first layer of each id stands; the look-ups agree with `findLayer`.
  const positions = new Map<string, number>();
  layers.forEach((layer, at) => {
    if (!positions.has(layer.id)) positions.set(layer.id, at);
  });
  const byId = {
    get(layerId: string): Layer | undefined {
      const at = positions.get(layerId);
      return at === undefined ? undefined : layers[at];
    },
  };
  const flags = inheritedFlags(layers, positions);
  // The flags of the layer and everything above it; a later layer of a repeated id walks its chain.
  const upward = (layer: Layer, flag: number): boolean => {
    const at = positions.get(layer.id);
    if (at !== undefined && layers[at] === layer) return (flags[at] & flag) !== 0;
    const holds = (member: Layer) => (ownFlags(member) & flag) !== 0;
    return holds(layer) && parentChain(byId, layer).every(holds);
  };
  // Built on first use: a flatten without clipping never asks for them.
  let children: Map<string | undefined, Layer[]> | undefined;
  let unclippedBelow: (Layer | undefined)[] | undefined;
  let descendantCounts: Map<string, number> | null | undefined;
  const noLayers: readonly Layer[] = [];

  return {
    layers,
    findLayer: (layerId) => byId.get(layerId),
    childLayers(groupId) {
      children ??= childrenByParent(layers);
      return children.get(groupId ?? undefined) ?? noLayers;
    },
    ancestorGroups(layerId) {
      const layer = byId.get(layerId);
      return layer ? parentChain(byId, layer) : [];
    },
    hasClippedAncestor(layerId) {
      const layer = byId.get(layerId);
      // The layer and everything above it unclipped covers its ancestors too.
      if (!layer || upward(layer, unclipped)) return false;
      return parentChain(byId, layer).some((group) => group.clipped);
    },
    effectiveVisible: (layer) => layer.visible && upward(layer, shown),
    effectiveLocked(layer) {
      if (layer.locked) return true;
      return !upward(layer, unlocked);
    },
    findClipBase(layer) {
      if (!layer.clipped) return undefined;
      // A repeated id is looked up from its first layer, as the plain query does.
      const at = positions.get(layer.id);
      if (at === undefined || layers[at] !== layer) return findClipBase(holder, layer);
      unclippedBelow ??= unclippedSiblingsBelow(layers);
      return unclippedBelow[at];
    },
    descendantCount(groupId) {
      if (descendantCounts === undefined) descendantCounts = plainDescendantCounts(layers, positions);
      if (!descendantCounts) return descendantLayers(holder, groupId).length;
      // An id that names no layer can still be some layers' parent.
      return descendantCounts.get(groupId) ?? descendantLayers(holder, groupId).length;
    },
  };
}
