import { useMemo, useState, type ReactNode } from 'react';
import type { NoticeKind } from '../chrome/noticeKind';
import type { Rect } from '../core/document/rect';
import { CanvasSizeDialog } from '../dialogs/CanvasSizeDialog';
import { DocumentSettingsDialog } from '../dialogs/DocumentSettingsDialog';
import { SliceExportConfirmation } from '../dialogs/SliceExportConfirmation';
import type { DocumentTabs } from '../editor/documentTabs';
import type { EditorApi } from '../editor/editorApi';
import type { FileIOApi } from '../editor/fileIO';
import type { SettingsApi } from '../editor/settingsContext';
import { planSliceExport } from '../io/planSliceExport';
import type { BrushFiles } from '../panels/CustomBrushPopover';
import type { UiTextTable } from '../resources/uiTextCatalog';
import { BrushFlows } from './brushFlows';
import { ExportDialogs } from './ExportDialogs';
import { ExportFlows, type ExportDialogState } from './exportFlows';
import { ExportProgress } from './exportProgress';
import type { MenuHandlers } from './menuModel';
import { useSliceController } from './useSliceController';

export interface WindowExportsInput {
  editor: EditorApi;
  tabs: DocumentTabs;
  fileIO: FileIOApi;
  text: UiTextTable;
  showNotice: (text: string, kind?: NoticeKind) => void;
  settingsApi: Pick<SettingsApi, 'settings' | 'setSetting'>;
  /** The progress the window shows of its running export or save. */
  progress: ExportProgress;
  /** The stage's refusal flash. */
  whiff: () => void;
  switchTool: (tool: string) => void;
}

/** What the dock's slice and selection panels get: exports, and the row that starts renaming. */
export interface DockPanelControl {
  /** The panel a started renaming needs open. */
  openRequest: { key: string; seq: number } | null;
  renamingSliceId: string | null;
  setRenamingSliceId: (id: string | null) => void;
  renamingSelectionId: string | null;
  setRenamingSelectionId: (id: string | null) => void;
  onExportAllSlices: () => void;
  onExportOneSlice: (sliceId: string) => void;
}

export interface WindowExports {
  flows: ExportFlows;
  /** The menu commands of the exports and the dialogs opened from the Edit and Select menus. */
  handlers: Partial<MenuHandlers>;
  canRepeatExport: boolean;
  /** One of these dialogs is open: the window's keys and the stage wait. */
  modalOpen: boolean;
  dialogs: ReactNode;
  /** The stage's canvas menu rows that open these dialogs and flows, and its new slices, which start renaming. */
  stage: {
    onOpenCanvasSize: () => void;
    onNewBrushFromSelection: () => void;
    onCreateSliceFromSelection: () => void;
    onCreateSlice: (rect: Rect) => void;
  };
  brushFiles: BrushFiles;
  dock: DockPanelControl;
}

type EditDialog = 'canvasSize' | 'docSettings' | null;

/**
 * The window's exports and the dialogs behind its File, Edit and Select rows: the export dialogs
 * with their flows and progress, canvas size and document settings, saving the selection, brushes
 * from the selection and as PNG files, and the slice controller with its export confirmation.
 */
export function useWindowExports(input: WindowExportsInput): WindowExports {
  const { editor, tabs, fileIO, text, showNotice, settingsApi, whiff, switchTool, progress } = input;
  const [exportDialog, setExportDialog] = useState<ExportDialogState>(null);
  const [editDialog, setEditDialog] = useState<EditDialog>(null);
  const [renamingSelectionId, setRenamingSelection] = useState<string | null>(null);
  const [openRequest, setOpenRequest] = useState<{ key: string; seq: number } | null>(null);
  const requestPanel = (key: string) => setOpenRequest((before) => ({ key, seq: (before?.seq ?? 0) + 1 }));
  const setRenamingSelectionId = (id: string | null) => {
    setRenamingSelection(id);
    if (id !== null) requestPanel('selection');
  };

  const flows = useMemo(
    () =>
      new ExportFlows({
        fileIO,
        tabs,
        editor,
        text,
        notice: showNotice,
        progress,
        showDialog: setExportDialog,
      }),
    [fileIO, tabs, editor, text, showNotice, progress],
  );
  const brushes = useMemo(
    () => new BrushFlows({ fileIO, editor, text, notice: showNotice, whiff, switchTool }),
    [fileIO, editor, text, showNotice, whiff, switchTool],
  );
  const brushFiles = useMemo<BrushFiles>(
    () => ({ onImport: () => void brushes.importPng(), onExport: (brush) => void brushes.exportPng(brush) }),
    [brushes],
  );

  const slices = useSliceController({
    settings: settingsApi.settings,
    setSetting: settingsApi.setSetting,
    selectionBounds: editor.selectionBounds(),
    addSliceFromSelection: () => {
      const sliceId = editor.addSliceFromSelection();
      if (sliceId !== null) requestPanel('slice');
      return sliceId;
    },
    exportSlicePixels: (scale) => editor.exportSlicePixels(scale),
    exportOneSlicePixels: (sliceId, scale) => editor.exportOneSlicePixels(sliceId, scale),
    exportSlicesToFolder: (files) => flows.writePictures(files),
    exportSlicePng: (file) => flows.writePicture(file),
    showNotice,
    m: text,
  });

  const saveSelection = () => {
    const saved = editor.saveSelection();
    if (saved === null) showNotice(text['sel.noSelection']);
    else setRenamingSelectionId(saved);
  };
  const handlers: Partial<MenuHandlers> = {
    onExportVariants: () => void flows.exportVariants(),
    onExportGif: () => void flows.exportGif(),
    onExportSequence: () => flows.openSequence(),
    onExportSpriteSheet: () => flows.openSpriteSheet(),
    onExportRecipe: () => flows.openRecipes(),
    onRepeatExport: () => void flows.repeatExport(),
    onExportAutotile: () => flows.openAutotile(),
    onNewAutotileTemplate: () => flows.openAutotileTemplate(),
    onExportAse: () => void flows.exportAse(),
    onExportPsd: () => void flows.exportPsd(),
    onCanvasSize: () => setEditDialog('canvasSize'),
    onDocSettings: () => setEditDialog('docSettings'),
    onSaveSelection: saveSelection,
    onNewBrush: () => brushes.newBrushFromSelection(),
    onCreateSlice: slices.handleCreateSliceFromSelection,
  };

  const slicePlan = slices.sliceExportOpen ? planSliceExport(editor.exportDoc()) : null;
  const dialogs = (
    <>
      <ExportDialogs state={exportDialog} flows={flows} editor={editor} filePath={tabs.activeTab.filePath} />
      {editDialog === 'canvasSize' && (
        <CanvasSizeDialog
          size={editor.canvasSize}
          onApply={(width, height, offsetX, offsetY) => {
            setEditDialog(null);
            editor.resizeCanvas(width, height, offsetX, offsetY);
          }}
          onClose={() => setEditDialog(null)}
        />
      )}
      {editDialog === 'docSettings' && (
        <DocumentSettingsDialog
          meta={editor.docMeta}
          onApply={(choice) => {
            setEditDialog(null);
            const error = editor.setDocMeta(choice);
            if (error !== null) showNotice(error, 'error');
          }}
          onClose={() => setEditDialog(null)}
        />
      )}
      {slicePlan && (
        <SliceExportConfirmation
          fileCount={slicePlan.items.length}
          collision={slicePlan.collision}
          skipped={slicePlan.skipped}
          scale={slices.sliceExportScale}
          onScale={slices.setSliceExportScale}
          onExport={() => void slices.handleExportSlices()}
          onCancel={() => slices.setSliceExportOpen(false)}
        />
      )}
    </>
  );

  return {
    flows,
    handlers,
    canRepeatExport: flows.canRepeat,
    modalOpen: exportDialog !== null || editDialog !== null || slices.sliceExportOpen,
    dialogs,
    stage: {
      onOpenCanvasSize: () => setEditDialog('canvasSize'),
      onNewBrushFromSelection: () => brushes.newBrushFromSelection(),
      onCreateSliceFromSelection: slices.handleCreateSliceFromSelection,
      onCreateSlice: (rect) => {
        const sliceId = editor.addSlice(rect);
        if (sliceId === null) return;
        slices.setRenamingSliceId(sliceId);
        requestPanel('slice');
      },
    },
    brushFiles,
    dock: {
      openRequest,
      renamingSliceId: slices.renamingSliceId,
      setRenamingSliceId: (id) => {
        slices.setRenamingSliceId(id);
        if (id !== null) requestPanel('slice');
      },
      renamingSelectionId,
      setRenamingSelectionId,
      onExportAllSlices: () => slices.setSliceExportOpen(true),
      onExportOneSlice: (sliceId) => void slices.handleExportOneSlice(sliceId),
    },
  };
}
