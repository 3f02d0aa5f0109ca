import {
  ClipboardPaste,
  Copy,
  CopyPlus,
  Diamond,
  FileDown,
  Folder,
  FolderPlus,
  Grid3x3,
  Layers,
  Merge,
  Plus,
  Rows3,
  SlidersHorizontal,
  Trash2,
} from 'lucide-react';
import type { ContextMenuItem } from '../chrome/contextMenu';
import type { ShortcutText } from '../chrome/shortcutText';
import type { LayerRow } from '../editor/editorSnapshot';
import type { UiTextTable } from '../resources/uiTextCatalog';
import { SymbolIcon } from '../stage/partIcons';
import { LabelSwatches } from './LabelSwatches';
import { groupableSelection } from './layerSelectionRules';
import type { PartHandlers } from './partHandlers';

const icon = (Icon: typeof Plus) => <Icon size={13} strokeWidth={1.75} />;

/** What the layer menu changes, each wired by the root to an editor action. */
export interface LayerMenuActions {
  onOpenProperties: (layerId: string) => void;
  onStartRename: (layerId: string) => void;
  onDuplicateLayer: (layerId: string) => void;
  onCopyLayers: (layerIds: string[]) => void;
  onPasteLayers: (layerId: string) => void;
  onGroupLayers: (layerIds: string[]) => void;
  onUngroupLayers: (groupId: string) => void;
  onToggleLayerCollapsed: (groupId: string) => void;
  onMergeLayers: (layerIds: string[]) => void;
  onAddLayer: () => void;
  onAddGroup: () => void;
  onToggleVisibility: (layerId: string) => void;
  onToggleSolo: (layerId: string) => void;
  onToggleLocked: (layerId: string) => void;
  onToggleAlphaLocked: (layerId: string) => void;
  onToggleClipped: (layerId: string) => void;
  onSetLayerLabel: (layerId: string, color: string | null) => void;
  onDeleteLayer: (layerId: string) => void;
  /** The timeline's own item: select every cel of the layer. */
  onSelectLayerCels?: (layerId: string) => void;
}

export interface LayerMenuInput {
  layer: LayerRow;
  /** Every layer of the list, bottom first. */
  layers: readonly LayerRow[];
  /** The selection as it stands once the menu opens. */
  selected: readonly string[];
  /** The layer or one of its groups is locked. */
  locked: boolean;
  soloLayerId: string | null;
  /** Layers waiting in the in-app clipboard; 0 when it holds none. */
  clipboardLayers: number;
  partHandlers?: PartHandlers;
  actions: LayerMenuActions;
  text: UiTextTable;
  shortcut: ShortcutText;
}

/** The part items of a layer that places a part; none for any other layer. */
export function partMenuItems(layer: LayerRow, handlers: PartHandlers, text: UiTextTable): ContextMenuItem[] {
  const placement = layer.kind === 'clip' ? layer.placement : undefined;
  if (!placement) return [];
  return [
    { label: text['menu.enterPart'], icon: icon(Diamond), onSelect: () => handlers.onEnter(layer.id) },
    { label: text['menu.fitPartDuration'], disabled: placement.durationMismatch === 0, onSelect: () => handlers.onFit(layer.id) },
    { label: text['menu.detachPart'], onSelect: () => handlers.onDetach(layer.id) },
    { label: text['menu.bakePlacement'], onSelect: () => handlers.onBake(layer.id) },
    { label: text['menu.partSpriteSheet'], icon: icon(Grid3x3), onSelect: () => handlers.onSpriteSheet(layer.id) },
    { label: text['menu.partExportUlo'], icon: icon(FileDown), onSelect: () => handlers.onExportUlo(layer.id) },
  ];
}

/** The layers a merge takes from the clicked row, with the item's label; no layers when there is nothing below to merge with. */
function mergeChoice(input: LayerMenuInput, groupable: string[] | null): { ids: string[] | null; label: string } {
  const { layer, layers, text } = input;
  if (groupable && groupable.length > 1) return { ids: groupable, label: text['timeline.mergeLayers'](groupable.length) };
  if (layer.kind === 'group') return { ids: [layer.id], label: text['timeline.mergeGroup'] };
  const siblings = layers.filter((candidate) => candidate.parentId === layer.parentId);
  const below = siblings[siblings.findIndex((candidate) => candidate.id === layer.id) - 1];
  return { ids: below ? [below.id, layer.id] : null, label: text['timeline.mergeDown'] };
}

/** The items of the menu a right-click on a layer row opens. */
export function layerMenuItems(input: LayerMenuInput): ContextMenuItem[] {
  const { layer, layers, selected, locked, soloLayerId, clipboardLayers, partHandlers, actions, text, shortcut } = input;
  const isGroup = layer.kind === 'group';
  const groupable = groupableSelection(layers, selected, layer.id);
  const copied = selected.length > 1 && selected.includes(layer.id) ? [...selected] : [layer.id];
  const merge = mergeChoice(input, groupable);
  const items: ContextMenuItem[] = [
    { label: text['timeline.layerProps'], icon: icon(SlidersHorizontal), onSelect: () => actions.onOpenProperties(layer.id) },
    { label: text['common.rename'], onSelect: () => actions.onStartRename(layer.id) },
  ];
  const selectLayerCels = actions.onSelectLayerCels;
  if (selectLayerCels && !isGroup) {
    items.push({ label: text['timeline.selectLayerCels'], icon: icon(Rows3), onSelect: () => selectLayerCels(layer.id) });
  }
  items.push(
    { kind: 'separator' },
    { label: text['timeline.duplicateLayer'], icon: icon(CopyPlus), onSelect: () => actions.onDuplicateLayer(layer.id) },
    {
      label: copied.length > 1 ? text['timeline.copyLayers'](copied.length) : text['timeline.copyLayer'],
      icon: icon(Copy),
      onSelect: () => actions.onCopyLayers(copied),
    },
  );
  if (clipboardLayers > 0) {
    items.push({
      label: text['timeline.pasteLayers'](clipboardLayers),
      icon: icon(ClipboardPaste),
      onSelect: () => actions.onPasteLayers(layer.id),
    });
  }
  if (isGroup) {
    items.push(
      { label: text['timeline.ungroup'], onSelect: () => actions.onUngroupLayers(layer.id) },
      {
        label: layer.collapsed ? text['timeline.expandGroup'] : text['timeline.collapseGroup'],
        onSelect: () => actions.onToggleLayerCollapsed(layer.id),
      },
    );
  } else {
    items.push({
      label: text['timeline.groupLayers'],
      icon: icon(Folder),
      disabled: groupable === null,
      onSelect: () => groupable && actions.onGroupLayers(groupable),
    });
  }
  if (partHandlers) {
    items.push({ kind: 'separator' }, ...partMenuItems(layer, partHandlers, text), {
      label: text['menu.makePart'],
      icon: <SymbolIcon size={13} strokeWidth={1.75} />,
      disabled: groupable === null,
      onSelect: () => groupable && partHandlers.onMake(groupable),
    });
    if (partHandlers.hasClips) {
      items.push({ label: text['menu.placePart'], icon: icon(Layers), onSelect: () => partHandlers.onOpenPlace() });
    }
  }
  const lockInherited = locked && !layer.locked;
  items.push(
    {
      label: merge.label,
      icon: icon(Merge),
      kbd: shortcut('layer.merge'),
      disabled: merge.ids === null,
      onSelect: () => merge.ids && actions.onMergeLayers(merge.ids),
    },
    { label: text['timeline.newLayer'], icon: icon(Plus), onSelect: actions.onAddLayer },
    { label: text['timeline.newGroup'], icon: icon(FolderPlus), onSelect: actions.onAddGroup },
    { kind: 'separator' },
    { label: text['timeline.layerVisible'], checked: layer.visible, onSelect: () => actions.onToggleVisibility(layer.id) },
    {
      label: text['timeline.layerSolo'],
      checked: soloLayerId === layer.id,
      kbd: text['timeline.layerSoloKbd'],
      onSelect: () => actions.onToggleSolo(layer.id),
    },
    {
      label: text['timeline.layerLocked'],
      checked: locked,
      disabled: lockInherited,
      onSelect: () => actions.onToggleLocked(layer.id),
    },
  );
  if (!isGroup) {
    items.push({
      label: text['timeline.layerAlphaLocked'],
      checked: layer.alphaLocked === true,
      kbd: shortcut('layer.alphaLock'),
      onSelect: () => actions.onToggleAlphaLocked(layer.id),
    });
  }
  if (layer.canClip || layer.clipped) {
    items.push({
      label: text['timeline.layerClipped'],
      checked: layer.clipped === true,
      kbd: shortcut('layer.clip'),
      onSelect: () => actions.onToggleClipped(layer.id),
    });
  }
  items.push(
    {
      kind: 'custom',
      node: (
        <LabelSwatches
          caption={text['timeline.layerLabel']}
          label={layer.label}
          onSetLabel={(color) => actions.onSetLayerLabel(layer.id, color)}
        />
      ),
    },
    { kind: 'separator' },
    {
      label: text['timeline.deleteLayer'],
      icon: icon(Trash2),
      danger: true,
      disabled: layers.length <= 1,
      onSelect: () => actions.onDeleteLayer(layer.id),
    },
  );
  return items;
}
