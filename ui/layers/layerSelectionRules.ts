import type { LayerRow } from '../editor/editorSnapshot';

/** What the selection rules read of a layer. */
export type SelectableLayer = Pick<LayerRow, 'id' | 'parentId'>;

export interface ClickModifiers {
  shift: boolean;
  /** Cmd on a Mac, Ctrl elsewhere. */
  toggle: boolean;
}

export interface ClickedSelection {
  selection: string[];
  /** Whether the clicked layer becomes the active one. */
  activate: boolean;
}

/**
 * The selection after a click on a row of the layer list. Shift takes the
 * rows between the active layer and the clicked one when both stand under
 * the same parent; Cmd/Ctrl adds or removes the clicked layer; a plain click
 * selects it alone. The clicked layer becomes active unless a Shift-click
 * took a range, which keeps the active layer where the range started.
 */
export function clickLayerSelection(
  rows: readonly SelectableLayer[],
  selected: readonly string[],
  activeId: string,
  clickedId: string,
  modifiers: ClickModifiers,
): ClickedSelection {
  if (modifiers.shift) {
    const from = rows.findIndex((row) => row.id === activeId);
    const to = rows.findIndex((row) => row.id === clickedId);
    if (from >= 0 && to >= 0 && rows[from].parentId === rows[to].parentId) {
      const parentId = rows[to].parentId;
      const selection = rows
        .slice(Math.min(from, to), Math.max(from, to) + 1)
        .filter((row) => row.parentId === parentId)
        .map((row) => row.id);
      return { selection, activate: selection.length <= 1 };
    }
    return { selection: [clickedId], activate: true };
  }
  if (modifiers.toggle) {
    const selection = selected.includes(clickedId)
      ? selected.filter((id) => id !== clickedId)
      : [...selected, clickedId];
    return { selection, activate: true };
  }
  return { selection: [clickedId], activate: true };
}

/**
 * The layers a group, merge or make-part command takes from a clicked row:
 * the selection when it holds the clicked layer among others, else the
 * clicked layer; bottom first, and none unless they all share one parent.
 */
export function groupableSelection(
  layers: readonly SelectableLayer[],
  selected: readonly string[],
  clickedId: string,
): string[] | null {
  const chosen = selected.length > 1 && selected.includes(clickedId) ? selected : [clickedId];
  const wanted = new Set(chosen);
  const byId = new Map(layers.map((layer) => [layer.id, layer]));
  const first = byId.get(chosen[0]);
  const sharesParent = (id: string) => byId.has(id) && byId.get(id)!.parentId === first?.parentId;
  if (!first || !chosen.every(sharesParent)) return null;
  return layers.filter((layer) => wanted.has(layer.id)).map((layer) => layer.id);
}
