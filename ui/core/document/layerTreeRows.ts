import type { Layer } from './layer';
import { groupSiblingLists } from './siblingLists';

/** What the list's rows read of a layer: a document layer or a view row of one. */
export type TreeLayer = Pick<Layer, 'id' | 'parentId' | 'kind' | 'collapsed'>;

/** One row of the layer list: a layer and how deep it sits in the tree. */
export interface LayerTreeRow<L extends TreeLayer = Layer> {
  layer: L;
  depth: number;
}

/**
 * The rows of the layer list from the top of the panel down: each sibling
 * list top first, an expanded group followed by its children one level
 * deeper. Layers that cannot be reached from the root are not listed.
 */
export function layerTreeRows<L extends TreeLayer = Layer>(layers: readonly L[]): LayerTreeRow<L>[] {
  const lists = groupSiblingLists(layers);
  const rows: LayerTreeRow<L>[] = [];
  const visited = new Set<L>();
  // Pushed bottom first, so the top of each list is taken first.
  const stack: LayerTreeRow<L>[] = (lists.get(undefined) ?? []).map((layer) => ({ layer, depth: 0 }));
  while (stack.length > 0) {
    const row = stack.pop()!;
    if (visited.has(row.layer)) continue;
    visited.add(row.layer);
    rows.push(row);
    if (row.layer.kind === 'group' && !row.layer.collapsed) {
      for (const child of lists.get(row.layer.id) ?? []) stack.push({ layer: child, depth: row.depth + 1 });
    }
  }
  return rows;
}
