import type { Layer } from './layer';
import { groupSiblingLists } from './siblingLists';

/** One row of the layer list: a layer and how deep it sits in the tree. */
export interface LayerTreeRow {
  layer: Layer;
  depth: number;
}

/**
 * The rows of the layer list from the top of the panel down: each sibling
 * list top first, an expanded group followed by its children one level
 * deeper. Layers that cannot be reached from the root are not listed.
 */
export function layerTreeRows(layers: readonly Layer[]): LayerTreeRow[] {
  const lists = groupSiblingLists(layers);
  const rows: LayerTreeRow[] = [];
  const visited = new Set<Layer>();
  // Pushed bottom first, so the top of each list is taken first.
  const stack: LayerTreeRow[] = (lists.get(undefined) ?? []).map((layer) => ({ layer, depth: 0 }));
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
