import type { Layer } from './layer';

/** The key of a sibling list: the parent's id, or undefined for the root, which no layer id can equal. */
export type ParentKey = string | undefined;

export type SiblingLists = Map<ParentKey, Layer[]>;

/** The layers grouped by parent, each list in array order (stacking order, bottom first). */
export function groupSiblingLists<L extends Pick<Layer, 'parentId'> = Layer>(layers: readonly L[]): Map<ParentKey, L[]> {
  const lists = new Map<ParentKey, L[]>();
  for (const layer of layers) {
    const list = lists.get(layer.parentId);
    if (list) list.push(layer);
    else lists.set(layer.parentId, [layer]);
  }
  return lists;
}

/**
 * Sorts the ranked siblings by rank. Unranked siblings keep their own index
 * and the ranked ones fill the remaining places in rank order. Without any
 * ranked sibling the very same list comes back.
 */
export function sortSiblingsByRank(siblings: Layer[], rank: ReadonlyMap<string, number>): Layer[] {
  const ranked = siblings.filter((layer) => rank.has(layer.id));
  if (ranked.length === 0) return siblings;
  const result = ranked.sort((a, b) => rank.get(a.id)! - rank.get(b.id)!);
  if (ranked.length === siblings.length) return result;
  siblings.forEach((layer, index) => {
    if (!rank.has(layer.id)) result.splice(Math.min(index, result.length), 0, layer);
  });
  return result;
}

/**
 * The keys of the sibling lists that a walk from the root descends into: the
 * root's and those of the groups it reaches. Lists under a layer that is no
 * group, under a missing layer or on a parent cycle are not among them.
 */
export function walkedParentKeys(lists: ReadonlyMap<ParentKey, readonly Layer[]>): Set<ParentKey> {
  const walked = new Set<ParentKey>([undefined]);
  const pending: ParentKey[] = [undefined];
  while (pending.length > 0) {
    for (const layer of lists.get(pending.pop()) ?? []) {
      if (layer.kind !== 'group' || walked.has(layer.id)) continue;
      walked.add(layer.id);
      pending.push(layer.id);
    }
  }
  return walked;
}

/**
 * Rebuilds a layer list in group-first order from per-parent sibling lists:
 * the root's list in order, each group followed at once by its own subtree.
 * Layers that no walk from the root reaches (orphans, layers under a
 * non-group, parent cycles) follow in the order of `layers`.
 */
export function flattenSiblingLists(
  lists: ReadonlyMap<ParentKey, readonly Layer[]>,
  layers: readonly Layer[],
): Layer[] {
  const emitted = new Set<Layer>();
  const result: Layer[] = [];
  // An explicit stack of lists being walked, so deep nesting cannot exhaust the call stack.
  const stack: { list: readonly Layer[]; next: number }[] = [{ list: lists.get(undefined) ?? [], next: 0 }];
  while (stack.length > 0) {
    const top = stack[stack.length - 1];
    if (top.next >= top.list.length) {
      stack.pop();
      continue;
    }
    const layer = top.list[top.next++];
    if (emitted.has(layer)) continue;
    emitted.add(layer);
    result.push(layer);
    if (layer.kind === 'group') stack.push({ list: lists.get(layer.id) ?? [], next: 0 });
  }
  for (const layer of layers) {
    if (!emitted.has(layer)) {
      emitted.add(layer);
      result.push(layer);
    }
  }
  return result;
}

/** Whether two lists hold the very same entries in the same positions. */
export function sameEntriesInPlace<T>(a: readonly T[], b: readonly T[]): boolean {
  return a.length === b.length && a.every((entry, index) => entry === b[index]);
}
