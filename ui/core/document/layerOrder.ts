import type { Layer } from './layer';
import {
  flattenSiblingLists,
  groupSiblingLists,
  sameEntriesInPlace,
  sortSiblingsByRank,
  walkedParentKeys,
  type ParentKey,
} from './siblingLists';

/** A declared stacking order: layer ids, bottom to top. */
export type LayerOrder = readonly string[];

/**
 * The layers restacked by a declared order. The order only ranks siblings
 * against each other, so no layer changes its group; ids that name no layer
 * are ignored and unlisted layers keep their index among their siblings.
 * When no sibling list that the walk from the root reaches changes, the very
 * same list comes back.
 */
export function applyLayerOrder(layers: Layer[], order?: LayerOrder | null): Layer[] {
  if (!order || order.length === 0) return layers;
  const rank = new Map<string, number>();
  order.forEach((id, position) => {
    if (!rank.has(id)) rank.set(id, position);
  });
  if (!layers.some((layer) => rank.has(layer.id))) return layers;
  const lists = groupSiblingLists(layers);
  const changed: ParentKey[] = [];
  for (const [parentKey, siblings] of lists) {
    const sorted = sortSiblingsByRank(siblings, rank);
    if (!sameEntriesInPlace(sorted, siblings)) {
      lists.set(parentKey, sorted);
      changed.push(parentKey);
    }
  }
  if (changed.length === 0) return layers;
  // Layers that the walk from the root does not reach keep their order in the list whatever rank
  // they get, so restacking only them changes nothing; flattening would still move them, and a
  // declaration stored from that would not give itself back when applied again.
  const walked = walkedParentKeys(lists);
  return changed.some((parentKey) => walked.has(parentKey)) ? flattenSiblingLists(lists, layers) : layers;
}

/** Whether both orders are absent, or both list the same ids in the same positions. */
export function sameLayerOrder(a?: LayerOrder | null, b?: LayerOrder | null): boolean {
  if (!a || !b) return !a && !b;
  return sameEntriesInPlace(a, b);
}

/**
 * The form in which a declaration is stored: the full id list that the order
 * produces, or null when it changes nothing and so is not worth storing.
 */
export function normalizeLayerOrder(layers: Layer[], order?: LayerOrder | null): string[] | null {
  if (!order) return null;
  const ordered = applyLayerOrder(layers, order);
  if (ordered === layers) return null;
  const ids = ordered.map((layer) => layer.id);
  return sameLayerOrder(ids, layerIds(layers)) ? null : ids;
}

export function layerIds(layers: readonly Layer[]): string[] {
  return layers.map((layer) => layer.id);
}
