import { useState, type ReactNode } from 'react';
import type { EditorApi } from '../editor/editorApi';
import type { UiTextTable } from '../resources/uiTextCatalog';
import { SymbolPanel } from '../panels/SymbolPanel';
import type { PartActions } from './usePartActions';
import type { PartNavigator } from './usePartNavigator';

export interface SymbolPanelInput {
  editor: EditorApi;
  actions: Pick<PartActions, 'placeRows' | 'place' | 'exportUlo' | 'spriteSheet'>;
  navigator: Pick<PartNavigator, 'reveal'>;
  text: UiTextTable;
  showNotice: (text: string, kind?: 'info' | 'error') => void;
  showOpError: (message: string) => void;
}

/**
 * The Symbols dock panel, there in every document so that making the first part does not switch
 * the dock away from the layer list: the row selected is the part last clicked
 * while the layer active then stays active, else the part the active layer places.
 */
/** The Symbols panel for the dock: how many parts the document has, and the panel titled by its chip strip. */
export interface SymbolDockPanel {
  count: number;
  render: (chips: ReactNode) => ReactNode;
}

export function useSymbolPanel({ editor, actions, navigator, text, showNotice, showOpError }: SymbolPanelInput): SymbolDockPanel {
  const [clicked, setClicked] = useState<{ clipId: string; layerId: string } | null>(null);
  // A click holds only while its layer stays active: once another layer was active, coming back
  // to that one follows the layer again.
  if (clicked && clicked.layerId !== editor.activeLayerId) setClicked(null);
  const rows = actions.placeRows();
  const activeLayer = editor.layers.find((layer) => layer.id === editor.activeLayerId);
  const selectedId =
    clicked && clicked.layerId === editor.activeLayerId && rows.some((row) => row.id === clicked.clipId)
      ? clicked.clipId
      : (activeLayer?.placement?.clipId ?? null);
  const blocked = new Map(rows.map((row) => [row.id, row.blockedReason]));
  const render = (chips: ReactNode) => (
    <SymbolPanel
      chips={chips}
      rows={rows.map((row) => ({ ...row, blockedReason: null }))}
      selectedId={selectedId}
      onSelect={(clipId) => setClicked({ clipId, layerId: editor.activeLayerId })}
      placeBlocked={(clipId) => blocked.get(clipId) ?? null}
      onPlace={actions.place}
      onEnter={(clipId) => {
        if (!navigator.reveal(clipId)) showNotice(text['notice.partGone'], 'error');
      }}
      onRename={(clipId, name) => {
        const result = editor.runOp({ op: 'renameClip', clipId, name });
        if (!result.ok) showOpError(result.error);
      }}
      onExportUlo={(clipId) => void actions.exportUlo(clipId)}
      onSpriteSheet={actions.spriteSheet}
    />
  );
  return { count: rows.length, render };
}
