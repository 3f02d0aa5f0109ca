import type { Layer } from './layer';
import type { ParentKey } from './siblingLists';

/** Each parent's children as ids, in stacking order from the bottom; the root's under undefined. */
export type LayerChildren = Map<ParentKey, string[]>;

/** The parent each changed layer moves under; undefined moves it to the root. */
export type ParentChanges = ReadonlyMap<string, ParentKey>;

/** The children of every parent (and of the root), in array order. */
export function childrenByParent(layers: readonly Layer[]): LayerChildren {
  const children: LayerChildren = new Map();
  for (const layer of layers) {
    const list = children.get(layer.parentId);
    if (list) list.push(layer.id);
    else children.set(layer.parentId, [layer.id]);
  }
  return children;
}

function withParent(layer: Layer, changes: ParentChanges): Layer {
  const copy = { ...layer };
  if (!changes.has(layer.id)) return copy;
  const parentId = changes.get(layer.id);
  if (parentId === undefined) delete copy.parentId;
  else copy.parentId = parentId;
  return copy;
}

/**
 * The layer array rebuilt from edited child lists: depth first from the root,
 * each child (a copy, moved to its new parent where one is given) followed at
 * once by its own subtree, so every group comes right before its descendants.
 * A layer met twice is kept once; a layer that no walk from the root reaches
 * is left out, which is how the tree edits drop what they removed.
 */
export function flattenLayerTree(
  layersById: ReadonlyMap<string, Layer>,
  children: ReadonlyMap<ParentKey, readonly string[]>,
  parentChanges: ParentChanges = new Map(),
): Layer[] {
  const emitted = new Set<string>();
  const result: Layer[] = [];
  // An explicit stack of child lists, so deep nesting cannot exhaust the call stack.
  const stack: { list: readonly string[]; next: number }[] = [{ list: children.get(undefined) ?? [], next: 0 }];
  while (stack.length > 0) {
    const top = stack[stack.length - 1];
    if (top.next >= top.list.length) {
      stack.pop();
      continue;
    }
    const id = top.list[top.next++];
    const layer = layersById.get(id);
    if (!layer || emitted.has(id)) continue;
    emitted.add(id);
    result.push(withParent(layer, parentChanges));
    const own = children.get(id);
    if (own) stack.push({ list: own, next: 0 });
  }
  return result;
}

/** The layers by id, the first of each id winning as `findLayer` does. */
export function layersById(layers: readonly Layer[]): Map<string, Layer> {
  const byId = new Map<string, Layer>();
  for (const layer of layers) if (!byId.has(layer.id)) byId.set(layer.id, layer);
  return byId;
}
