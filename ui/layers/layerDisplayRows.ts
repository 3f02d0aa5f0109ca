import type { Layer } from '../core/document/layer';
import { effectiveLocked } from '../core/document/layerTree';
import { layerTreeRows } from '../core/document/layerTreeRows';
import type { LayerRow } from '../editor/editorSnapshot';

/** One line of the layer list: the layer, how deep it sits, and whether a lock holds it. */
export interface LayerDisplayRow {
  layer: LayerRow;
  depth: number;
  /** The layer or one of its groups is locked. */
  locked: boolean;
}

/** What the tree walk needs of a row, in the document's own layer shape. */
function treeLayer(row: LayerRow): Layer {
  return {
    id: row.id,
    name: row.name,
    visible: row.visible,
    opacity: row.opacity,
    ...(row.kind ? { kind: row.kind } : {}),
    ...(row.parentId !== undefined ? { parentId: row.parentId } : {}),
    ...(row.collapsed ? { collapsed: true } : {}),
    ...(row.locked ? { locked: true } : {}),
  };
}

/**
 * The lines of the layer list from the top of the stack down, the children
 * of a folded group left out, for rows that arrive bottom first.
 */
export function layerDisplayRows(layers: readonly LayerRow[]): LayerDisplayRow[] {
  const tree = layers.map(treeLayer);
  const holder = { layers: tree };
  const rowOf = new Map<Layer, LayerRow>(tree.map((layer, index) => [layer, layers[index]]));
  return layerTreeRows(tree).map(({ layer, depth }) => ({
    layer: rowOf.get(layer)!,
    depth,
    locked: effectiveLocked(holder, layer),
  }));
}
