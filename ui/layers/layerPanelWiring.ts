import type { EditorApi } from '../editor/editorApi';
import type { UiTextTable } from '../resources/uiTextCatalog';
import type { LayerPanelProps } from './LayerPanel';

/** How the panel's outcomes reach the status bar. */
export interface LayerPanelNotices {
  text: UiTextTable;
  showNotice: (text: string) => void;
  /** An operation's failure, in the user's words. */
  showOpError: (message: string) => void;
}

/** What the root adds itself: the title, the frame-order state, playback and parts. */
type RootOwnedProps = 'chips' | 'reorderOnly' | 'orderRule' | 'playing' | 'partHandlers';

/**
 * The layer panel's view data and callbacks, read from the editor and wired
 * to its layer actions; copying and pasting layers report to the status bar.
 */
export function layerPanelWiring(editor: EditorApi, notices: LayerPanelNotices): Omit<LayerPanelProps, RootOwnedProps> {
  const { text, showNotice, showOpError } = notices;
  return {
    layers: editor.layers,
    cels: editor.cels,
    layerCrops: editor.layerCrops,
    canvasSize: editor.canvasSize,
    palette: editor.palette,
    activeLayerId: editor.activeLayerId,
    activeFrameId: editor.activeFrameId,
    selectedLayerIds: editor.selectedLayerIds,
    setSelectedLayerIds: (ids) => editor.setSelectedLayerIds(ids),
    soloLayerId: editor.soloLayerId,
    onSelectLayer: (id) => editor.setActiveLayer(id),
    onToggleVisibility: (id) => editor.toggleLayerVisibility(id),
    onToggleSolo: (id) => editor.toggleSoloLayer(id),
    onToggleLocked: (id) => editor.toggleLayerLocked(id),
    onToggleAlphaLocked: (id) => editor.toggleLayerAlphaLocked(id),
    onToggleClipped: (id) => editor.toggleLayerClipped(id),
    onToggleLayerCollapsed: (id) => editor.toggleLayerCollapsed(id),
    onRenameLayer: (id, name) => editor.renameLayer(id, name),
    onAddLayer: () => editor.addLayer(),
    onAddGroup: () => editor.addGroup(),
    onDuplicateLayer: (id) => editor.duplicateLayer(id),
    onDeleteLayer: (id) => editor.deleteLayer(id),
    onGroupLayers: (ids) => editor.groupLayers(ids),
    onUngroupLayers: (id) => editor.ungroupLayers(id),
    onMergeLayers: (ids) => editor.mergeLayers(ids),
    onSetLayerLabel: (id, color) => editor.setLayerLabel(id, color),
    onSetLayerOpacity: (id, value) => editor.setLayerOpacity(id, value),
    onSetLayerOutline: (id, outline, live) => editor.setLayerOutline(id, outline, live),
    onMoveLayerTo: (id, to, parentId, ids) => editor.moveLayerTo(id, to, parentId, ids),
    onCopyLayerTo: (id, to, parentId, ids) => {
      const error = editor.copyLayerTo(id, to, parentId, ids);
      if (error !== null) showOpError(error);
    },
    onCopyLayers: (ids) => {
      const copied = editor.copyLayersToClipboard(ids);
      if (copied > 0) showNotice(text['notice.layersCopied'](copied));
    },
    onPasteLayers: (id) => {
      const result = editor.pasteLayersFromClipboard(id);
      if (result === null) return;
      if ('error' in result) showOpError(result.error);
      else showNotice(text['notice.layersPasted'](result.count, result.framesAdded));
    },
  };
}
