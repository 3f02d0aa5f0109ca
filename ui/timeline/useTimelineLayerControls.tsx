import { useState, type MouseEvent, type ReactNode } from 'react';
import { useContextMenu } from '../chrome/contextMenu';
import { useShortcutText } from '../chrome/shortcutText';
import type { EditorApi } from '../editor/editorApi';
import { getTimelineClipboard } from '../editor/timelineClipboard';
import { useUiText } from '../editor/uiLanguage';
import { layerDisplayRows } from '../layers/layerDisplayRows';
import { layerMenuItems } from '../layers/layerMenuItems';
import { layerPanelWiring, type LayerPanelNotices } from '../layers/layerPanelWiring';
import { LayerPropertiesDialog } from '../layers/LayerPropertiesDialog';
import { clickLayerSelection } from '../layers/layerSelectionRules';
import { OutlinePopover } from '../layers/OutlinePopover';
import type { PartHandlers } from '../layers/partHandlers';
import type { TimelinePanelProps } from './timelinePanelProps';

type LayerControlProps = Pick<
  TimelinePanelProps,
  'onLayerRowClick' | 'onLayerMenu' | 'onOpenLayerProperties' | 'onOutlineBadge' | 'onSetLayerOpacity' | 'onMoveLayerTo' | 'onCopyLayerTo'
>;

/**
 * The timeline's name column does to layers what the layer list does: the same selection by
 * click, the same drags that reorder and (with Alt) copy layers, the same layer menu (with the timeline's own items and, where parts are offered, the part items), the properties box, the outline
 * popover under its badge and the opacity badge, all wired to the editor's layer actions.
 */
export function useTimelineLayerControls(
  editor: EditorApi,
  notices: Omit<LayerPanelNotices, 'text'>,
  partHandlers?: PartHandlers,
): { props: LayerControlProps; overlays: ReactNode } {
  const text = useUiText();
  const shortcut = useShortcutText();
  const openMenu = useContextMenu();
  const [propertiesId, setPropertiesId] = useState<string | null>(null);
  const [outlineAt, setOutlineAt] = useState<{ layerId: string; anchor: DOMRect } | null>(null);
  const actions = layerPanelWiring(editor, { text, ...notices });
  const rows = layerDisplayRows(editor.layers);
  const layerOf = (id: string | null) => editor.layers.find((layer) => layer.id === id);

  const props: LayerControlProps = {
    onLayerRowClick: (layerId: string, event: MouseEvent) => {
      const { selection, activate } = clickLayerSelection(
        rows.map((row) => row.layer),
        editor.selectedLayerIds,
        editor.activeLayerId,
        layerId,
        { shift: event.shiftKey, toggle: event.metaKey || event.ctrlKey },
      );
      editor.setSelectedLayerIds(selection);
      if (activate) editor.setActiveLayer(layerId);
    },
    onLayerMenu: (event, layerId, timelineActions) => {
      const row = rows.find((candidate) => candidate.layer.id === layerId);
      if (!row) return;
      const selected = editor.selectedLayerIds.includes(layerId) ? editor.selectedLayerIds : [layerId];
      if (selected !== editor.selectedLayerIds) editor.setSelectedLayerIds(selected);
      editor.setActiveLayer(layerId);
      const clipboard = getTimelineClipboard();
      openMenu(
        event,
        layerMenuItems({
          layer: row.layer,
          layers: editor.layers,
          selected,
          locked: row.locked,
          soloLayerId: editor.soloLayerId,
          partHandlers,
          clipboardLayers: clipboard?.kind === 'layers' ? clipboard.layers.length : 0,
          actions: {
            ...actions,
            onOpenProperties: setPropertiesId,
            onStartRename: () => timelineActions.startRename(),
            onSelectLayerCels: () => timelineActions.selectLayerCels(),
          },
          text,
          shortcut,
        }),
      );
    },
    onOpenLayerProperties: setPropertiesId,
    onOutlineBadge: (layerId, anchor) => setOutlineAt({ layerId, anchor }),
    onSetLayerOpacity: actions.onSetLayerOpacity,
    onMoveLayerTo: actions.onMoveLayerTo,
    onCopyLayerTo: actions.onCopyLayerTo,
  };

  const propertiesLayer = layerOf(propertiesId);
  const outlineLayer = layerOf(outlineAt?.layerId ?? null);
  const overlays = (
    <>
      {propertiesLayer && (
        <LayerPropertiesDialog
          key={propertiesLayer.id}
          layer={propertiesLayer}
          palette={editor.palette}
          onRename={(name) => actions.onRenameLayer(propertiesLayer.id, name)}
          onSetLabel={(color) => actions.onSetLayerLabel(propertiesLayer.id, color)}
          onSetOpacity={(value) => actions.onSetLayerOpacity(propertiesLayer.id, value)}
          onToggleAlphaLocked={() => actions.onToggleAlphaLocked(propertiesLayer.id)}
          onSetOutline={(outline, live) => actions.onSetLayerOutline(propertiesLayer.id, outline, live)}
          onClose={() => setPropertiesId(null)}
        />
      )}
      {outlineAt && outlineLayer && (
        <OutlinePopover
          key={outlineLayer.id}
          layerName={outlineLayer.name}
          outline={outlineLayer.outline}
          palette={editor.palette}
          anchor={outlineAt.anchor}
          onChange={(outline, live) => actions.onSetLayerOutline(outlineLayer.id, outline, live)}
          onClose={() => setOutlineAt(null)}
        />
      )}
    </>
  );
  return { props, overlays };
}
