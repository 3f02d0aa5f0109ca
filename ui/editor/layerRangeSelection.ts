import type { Layer } from '../core/document/layer';

/** What the range rules read of a layer. */
export type RangeLayer = Pick<Layer, 'id' | 'kind' | 'parentId' | 'collapsed'>;

/** The ids of the layers that are not groups, in order. */
export function nonGroupLayerIds(layers: readonly RangeLayer[]): string[] {
  return layers.filter((layer) => layer.kind !== 'group').map((layer) => layer.id);
}

/**
 * The layers a shift-click selects between two rows of the layer list, in the row order of the
 * frame (its own declared order, else the document's). Drawn layers and part layers are taken; a
 * folded group stands for every non-group layer inside it; an open group adds nothing itself,
 * since its children have rows of their own. Each id comes once.
 */
export function selectLayerRange(
  layers: readonly RangeLayer[],
  defaultOrder: readonly string[],
  frameOrders: ReadonlyMap<string, readonly string[]> | undefined,
  frameId: string,
  fromLayerId: string | null,
  toLayerId: string | null,
): string[] {
  const order = frameOrders?.get(frameId) ?? defaultOrder;
  const fromPos = fromLayerId === null ? -1 : order.indexOf(fromLayerId);
  const toPos = toLayerId === null ? -1 : order.indexOf(toLayerId);
  if (fromPos < 0 && toPos < 0) return [];
  const a = fromPos < 0 ? toPos : fromPos;
  const b = toPos < 0 ? fromPos : toPos;

  const byId = new Map(layers.map((layer) => [layer.id, layer]));
  const taken = new Set<string>();
  const entered = new Set<string>();
  const takeDescendants = (groupId: string) => {
    if (entered.has(groupId)) return;
    entered.add(groupId);
    const children = layers.filter((layer) => layer.parentId === groupId);
    for (let i = children.length - 1; i >= 0; i--) {
      const child = children[i];
      if (child.kind === 'group') takeDescendants(child.id);
      else taken.add(child.id);
    }
  };
  for (let pos = Math.min(a, b); pos <= Math.max(a, b); pos++) {
    const layer = byId.get(order[pos]);
    if (!layer) continue;
    if (layer.kind !== 'group') taken.add(layer.id);
    else if (layer.collapsed) takeDescendants(layer.id);
  }
  return [...taken];
}
