import type { Layer } from './layer';
import { layerIds } from './layerOrder';
import { flattenSiblingLists, groupSiblingLists, sameEntriesInPlace } from './siblingLists';

/** The place a moved entry lands at among the others: clamped to the ends. */
function clampedPlace(index: number, length: number): number {
  return Math.min(Math.max(index, 0), length);
}

/** The full id list after one sibling list is rearranged, or null when it comes out as it was. */
function idsWithSiblingsReplaced(
  layers: Layer[],
  moved: Layer,
  siblings: Layer[],
  rearranged: Layer[],
): string[] | null {
  if (sameEntriesInPlace(rearranged, siblings)) return null;
  const lists = groupSiblingLists(layers);
  lists.set(moved.parentId, rearranged);
  return layerIds(flattenSiblingLists(lists, layers));
}

/**
 * The full id list after moving a layer among its siblings to the index
 * counted among the others from the bottom, or null when nothing moves.
 */
export function moveInLayerOrder(layers: Layer[], layerId: string, index: number): string[] | null {
  const moved = layers.find((layer) => layer.id === layerId);
  if (!moved) return null;
  const siblings = layers.filter((layer) => layer.parentId === moved.parentId);
  const rearranged = siblings.filter((layer) => layer !== moved);
  rearranged.splice(clampedPlace(index, rearranged.length), 0, moved);
  return idsWithSiblingsReplaced(layers, moved, siblings, rearranged);
}

/**
 * The full id list after moving the dragged layer like `moveInLayerOrder` and
 * gathering the selected siblings around it in their sibling order, or null
 * when nothing moves. Selected layers under another parent are ignored.
 */
export function moveManyInLayerOrder(
  layers: Layer[],
  selectedIds: readonly string[],
  layerId: string,
  index: number,
): string[] | null {
  const dragged = layers.find((layer) => layer.id === layerId);
  if (!dragged) return null;
  const selected = new Set(selectedIds);
  const siblings = layers.filter((layer) => layer.parentId === dragged.parentId);
  const gathered = siblings.filter((layer) => layer === dragged || selected.has(layer.id));
  const rearranged = siblings.filter((layer) => layer !== dragged);
  rearranged.splice(clampedPlace(index, rearranged.length), 0, dragged);
  const members = new Set(gathered);
  const others = rearranged.filter((layer) => layer === dragged || !members.has(layer));
  others.splice(others.indexOf(dragged), 1, ...gathered);
  return idsWithSiblingsReplaced(layers, dragged, siblings, others);
}

/** The ids of the ordered list that stand where the base list holds another layer (or none). */
export function movedLayerIds(base: readonly Layer[], ordered: readonly Layer[]): string[] {
  if (ordered === base) return [];
  return ordered.filter((layer, position) => base[position]?.id !== layer.id).map((layer) => layer.id);
}
