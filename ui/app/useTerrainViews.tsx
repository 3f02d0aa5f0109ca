import { useCallback, useState, type ReactNode } from 'react';
import type { Op } from '../core/ops/op';
import { hasBasePixels } from '../core/raster/hasBasePixels';
import { terrainRgba } from '../core/raster/terrainRgba';
import { TerrainDialog, type TerrainDialogMode } from '../dialogs/TerrainDialog';
import type { TerrainForm } from '../dialogs/terrainForm';
import type { EditorApi } from '../editor/editorApi';
import type { FileIOApi } from '../editor/fileIO';
import type { NoticeKind } from '../chrome/noticeKind';
import { translateTerrainError } from '../io/translateTerrainError';
import { AlertDialog } from '../panels/AlertDialog';
import type { UiTextTable } from '../resources/uiTextCatalog';
import type { TerrainPaintPatch } from '../stage/terrainStroke';

export interface TerrainViewsInput {
  editor: EditorApi;
  fileIO: Pick<FileIOApi, 'exportSlicePng'>;
  text: UiTextTable;
  showNotice: (text: string, kind?: NoticeKind) => void;
  /** Opens (or brings to the front) the window of a terrain of the active tab. */
  openWindow: (terrainId: string) => void;
}

/** What a terrain window asks of the document. */
export interface TerrainWindowRequests {
  paint(terrainId: string, patch: TerrainPaintPatch): void;
  bake(terrainId: string): void;
  exportPng(terrainId: string): void;
  settings(terrainId: string): void;
  delete(terrainId: string): void;
}

export interface TerrainViews {
  /** View ▸ Terrain View…: the terrain list, or the new-terrain form when there is none. */
  openDialog: () => void;
  requests: TerrainWindowRequests;
  modalOpen: boolean;
  dialogs: ReactNode;
}

type DialogState = { mode: TerrainDialogMode; editingId: string | null } | null;

/**
 * The terrain dialog and what terrain windows ask: each change is one op of the active document,
 * so each is one undo step, and a refusal shows its reason and changes nothing.
 */
export function useTerrainViews(input: TerrainViewsInput): TerrainViews {
  const { editor, fileIO, text, showNotice, openWindow } = input;
  const [dialog, setDialog] = useState<DialogState>(null);
  const [deleting, setDeleting] = useState<string | null>(null);
  const close = () => setDialog(null);

  const run = useCallback(
    (op: Op) => {
      const result = editor.applyDocOp(op);
      if (!result.ok) showNotice(translateTerrainError(result.error, text), 'error');
      return result;
    },
    [editor, showNotice, text],
  );

  const terrainOf = useCallback((terrainId: string) => editor.editor.doc.terrains.find((terrain) => terrain.id === terrainId) ?? null, [editor]);

  const requests: TerrainWindowRequests = {
    paint: (terrainId, patch) => void run({ op: 'paintTerrain', terrainId, ...patch }),
    bake: (terrainId) => {
      const result = run({ op: 'bakeTerrain', terrainId, frameId: editor.activeFrameId });
      if (!result.ok) return;
      if (typeof result.layerId === 'string') editor.setActiveLayer(result.layerId);
      showNotice(text['notice.terrainBaked'](terrainOf(terrainId)?.name ?? ''));
    },
    exportPng: (terrainId) => {
      const terrain = terrainOf(terrainId);
      if (!terrain) return;
      const picture = terrainRgba(editor.editor.doc, terrain, editor.activeFrameId);
      void fileIO.exportSlicePng({ filename: `${terrain.name}.png`, ...picture }).then((outcome) => {
        if (outcome.status === 'failed') showNotice(outcome.message, 'error');
      });
    },
    settings: (terrainId) => setDialog({ mode: 'edit', editingId: terrainId }),
    delete: (terrainId) => setDeleting(terrainId),
  };

  const create = (form: TerrainForm) => {
    close();
    const result = run({ op: 'addTerrain', ...form });
    if (result.ok && typeof result.terrainId === 'string') openWindow(result.terrainId);
  };
  const apply = (terrainId: string, form: TerrainForm) => {
    close();
    run({ op: 'setTerrain', terrainId, ...form });
  };
  const open = (terrainId: string) => {
    close();
    openWindow(terrainId);
  };

  const doc = editor.editor.doc;
  const deletingTerrain = deleting === null ? null : terrainOf(deleting);
  const frameId = editor.activeFrameId;
  return {
    openDialog: () => setDialog({ mode: 'open', editingId: null }),
    requests,
    modalOpen: dialog !== null || deleting !== null,
    dialogs: (
      <>
        {dialog && (
          <TerrainDialog
            mode={dialog.mode}
            layers={doc.layers}
            activeLayerId={editor.activeLayerId}
            slices={doc.slices}
            terrains={doc.terrains}
            editingId={dialog.editingId}
            canvasSize={{ width: doc.width, height: doc.height }}
            hasBasePixels={(layerId, x, y, tile) => hasBasePixels(doc, layerId, frameId, x, y, tile)}
            onCreate={create}
            onOpen={open}
            onApply={apply}
            onClose={close}
          />
        )}
        {deletingTerrain && (
          <AlertDialog
            title={text['float.terrain.delete']}
            onDismiss={() => setDeleting(null)}
            actions={[
              { label: text['dialog.common.cancel'], onClick: () => setDeleting(null) },
              {
                label: text['float.terrain.delete'],
                kind: 'danger',
                onClick: () => {
                  setDeleting(null);
                  run({ op: 'deleteTerrain', terrainId: deletingTerrain.id });
                },
              },
            ]}
          >
            {text['float.terrain.deleteConfirm'](deletingTerrain.name)}
          </AlertDialog>
        )}
      </>
    ),
  };
}
