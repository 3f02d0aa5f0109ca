import type { LayerRow } from '../editor/editorSnapshot';

/** What the drop rules read of a layer. */
export type DropLayer = Pick<LayerRow, 'id' | 'parentId' | 'kind'>;

export type DropZone = 'above' | 'below' | 'into';

/** Moves or copies layers: the lead goes to `to` among the parent's children, the others around it. */
export type LayerDropAction = (layerId: string, to: number, parentId: string | null, ids?: string[]) => void;

export interface LayerDestination {
  to: number;
  parentId: string | null;
}

/** Which part of a row the pointer is over: a group row has a middle band that drops into the group. */
export function dropZone(fraction: number, isGroup: boolean): DropZone {
  if (isGroup) {
    if (fraction < 0.25) return 'above';
    if (fraction > 0.75) return 'below';
    return 'into';
  }
  return fraction < 0.5 ? 'above' : 'below';
}

function selectedAncestor(byId: ReadonlyMap<string, DropLayer>, layer: DropLayer, selected: ReadonlySet<string>): boolean {
  const seen = new Set([layer.id]);
  let parentId = layer.parentId;
  while (parentId !== undefined && !seen.has(parentId)) {
    if (selected.has(parentId)) return true;
    seen.add(parentId);
    parentId = byId.get(parentId)?.parentId;
  }
  return false;
}

/**
 * The layers a drag carries: the selection when the dragged layer is one of
 * several selected, bottom first and without those whose group goes along
 * anyway; else the dragged layer alone.
 */
export function movedLayerSet(layers: readonly DropLayer[], selected: readonly string[], draggedId: string): string[] {
  if (selected.length < 2 || !selected.includes(draggedId)) return [draggedId];
  const chosen = new Set(selected);
  const byId = new Map(layers.map((layer) => [layer.id, layer]));
  return layers
    .filter((layer) => chosen.has(layer.id) && !selectedAncestor(byId, layer, chosen))
    .map((layer) => layer.id);
}

/** The layer that leads the moved set: the dragged one, else its outermost group that is carried. */
export function dragLead(layers: readonly DropLayer[], moved: readonly string[], draggedId: string): string {
  if (moved.includes(draggedId)) return draggedId;
  const byId = new Map(layers.map((layer) => [layer.id, layer]));
  const seen = new Set([draggedId]);
  let lead = draggedId;
  let parentId = byId.get(draggedId)?.parentId;
  while (parentId !== undefined && !seen.has(parentId)) {
    if (moved.includes(parentId)) lead = parentId;
    seen.add(parentId);
    parentId = byId.get(parentId)?.parentId;
  }
  return lead;
}

/** Whether the layer is one of the moved ones or sits anywhere inside one of them. */
function insideMoved(byId: ReadonlyMap<string, DropLayer>, layerId: string, moved: ReadonlySet<string>): boolean {
  const seen = new Set<string>();
  let id: string | undefined = layerId;
  while (id !== undefined && !seen.has(id)) {
    if (moved.has(id)) return true;
    seen.add(id);
    id = byId.get(id)?.parentId;
  }
  return false;
}

/**
 * Where the lead lands when the moved layers are dropped on a row: on top
 * of a group's children for "into", else next to the target among its
 * siblings. A moved lead leaves its place, so the index is counted without
 * it; a copied lead stays where it is, so its copy's index counts it. None
 * for a drop that would put layers on or inside themselves (also beside a
 * layer inside a moved group), or into a layer that is no group.
 */
export function resolveLayerDrop(
  layers: readonly DropLayer[],
  targetId: string,
  moved: readonly string[],
  zone: DropZone,
  leadId: string,
  copy = false,
): LayerDestination | null {
  const movedSet = new Set(moved);
  if (movedSet.has(targetId)) return null;
  const byId = new Map(layers.map((layer) => [layer.id, layer]));
  const target = byId.get(targetId);
  if (!target) return null;
  const counted = (layer: DropLayer) => copy || layer.id !== leadId;
  if (zone === 'into') {
    if (target.kind !== 'group' || insideMoved(byId, targetId, movedSet)) return null;
    const to = layers.filter((layer) => layer.parentId === targetId && counted(layer)).length;
    return { to, parentId: targetId };
  }
  // Beside a layer inside a moved group would put that group inside itself.
  if (target.parentId !== undefined && insideMoved(byId, target.parentId, movedSet)) return null;
  const siblings = layers.filter((layer) => layer.parentId === target.parentId && counted(layer));
  const index = siblings.findIndex((layer) => layer.id === targetId);
  if (index < 0) return null;
  return { to: zone === 'above' ? index + 1 : index, parentId: target.parentId ?? null };
}

/**
 * Reorders one layer among its own siblings onto the target's place, for
 * the editing of a frame's layer order, where no layer may change parent.
 */
export function reorderAmongSiblings(
  layers: readonly DropLayer[],
  targetId: string,
  layerId: string,
  action: LayerDropAction,
  ids?: string[],
): void {
  if (targetId === layerId) return;
  const layer = layers.find((candidate) => candidate.id === layerId);
  const target = layers.find((candidate) => candidate.id === targetId);
  if (!layer || !target || target.parentId !== layer.parentId) return;
  const siblings = layers.filter((candidate) => candidate.parentId === layer.parentId);
  const to = siblings.findIndex((candidate) => candidate.id === targetId);
  if (ids) action(layerId, to, layer.parentId ?? null, ids);
  else action(layerId, to, layer.parentId ?? null);
}

export interface LayerDropRequest {
  targetId: string;
  draggedId: string;
  selected: readonly string[];
  zone: DropZone;
  action: LayerDropAction;
  /** The action copies: the dragged layers stay, and their copies land where the drop line shows. */
  copy?: boolean;
  /** A frame's layer order is being edited: only reordering among siblings, whatever the zone. */
  reorderOnly: boolean;
}

/** Ends a row drag: moves (or copies) the dragged layer, or the selection it belongs to, onto the target row. */
export function dropLayers(layers: readonly DropLayer[], request: LayerDropRequest): void {
  const { targetId, draggedId, selected, zone, action, copy = false, reorderOnly } = request;
  const moved = movedLayerSet(layers, selected, draggedId);
  if (reorderOnly) {
    if (moved.length === 1) {
      reorderAmongSiblings(layers, targetId, draggedId, action);
      return;
    }
    const lead = dragLead(layers, moved, draggedId);
    const leadParent = layers.find((layer) => layer.id === lead)?.parentId;
    const byId = new Map(layers.map((layer) => [layer.id, layer]));
    const siblings = moved.filter((id) => byId.get(id)?.parentId === leadParent);
    reorderAmongSiblings(layers, targetId, lead, action, siblings.length > 1 ? siblings : undefined);
    return;
  }
  const lead = dragLead(layers, moved, draggedId);
  const destination = resolveLayerDrop(layers, targetId, moved, zone, lead, copy);
  if (!destination) return;
  if (moved.length > 1) action(lead, destination.to, destination.parentId, moved);
  else action(lead, destination.to, destination.parentId);
}
