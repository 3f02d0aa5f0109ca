import { useMemo, useRef, useState, type RefObject } from 'react';
import type { DocumentTabs } from '../editor/documentTabs';
import type { EditorApi } from '../editor/editorApi';
import type { FileIOApi, FileIOInputs } from '../editor/fileIO';
import { useFileIO } from '../editor/useFileIO';
import { encodePiecesOffThread } from '../io/encodeOffThread';
import type { UiTextTable } from '../resources/uiTextCatalog';
import { DocumentFlows } from './documentFlows';
import { ExportProgress } from './exportProgress';
import { ImportFlows, type ImportDialogState } from './importFlows';
import type { NoticeKind } from '../chrome/noticeKind';
import { useClipboardHasImage } from './useClipboardHasImage';
import { useOpenWith } from './useOpenWith';
import { useWindowDrop } from './useWindowDrop';
import { rgbaCanvas } from './referenceImages';

export interface DocumentFlowsOptions {
  editor: EditorApi;
  tabs: DocumentTabs;
  text: UiTextTable;
  showNotice: (text: string, kind?: NoticeKind) => void;
  /** The floating windows a document carries in its file, filled once the window has them. */
  floatSlot: RefObject<DocumentFloatSlot>;
}

/** How the flows reach the floating windows: saved with a tab, restored when a file is opened. */
export interface DocumentFloatSlot {
  extra(tabId: string): Record<string, unknown>;
  restore(tabId: string, record: unknown): void;
  openReference(name: string, picture: HTMLCanvasElement): void;
}

export interface DocumentFlowsView {
  /** The window's file actions, for the flows made beside these. */
  fileIO: FileIOApi;
  flows: DocumentFlows;
  imports: ImportFlows;
  /** The import dialog showing, if any. */
  importDialog: ImportDialogState;
  /** Whether pasting would find a picture. */
  canPasteImage: boolean;
  /** The progress of the window's running export or save. */
  progress: ExportProgress;
  /** True while files hover over the window. */
  dragging: boolean;
}

/**
 * The window's document and import flows over its file actions, with the documents the system
 * hands over and those dropped on the window opened as tabs, and a dropped picture staged for import.
 */
export function useDocumentFlows({ editor, tabs, text, showNotice, floatSlot }: DocumentFlowsOptions): DocumentFlowsView {
  const inputs = useMemo<FileIOInputs>(
    () => ({
      exportPngPixels: () => editor.exportPngPixels(),
      canvasSize: () => ({ width: editor.editor.doc.width, height: editor.editor.doc.height }),
      exportGifBytes: (bakeCycles) => encodePiecesOffThread({ kind: 'gif', document: editor.exportDoc(), options: { bakeCycles } }),
    }),
    [editor],
  );
  const fileIO = useFileIO(inputs);
  const [progress] = useState(() => new ExportProgress());
  const [importDialog, setImportDialog] = useState<ImportDialogState>(null);
  // The flows read the dialog between renders, so the state is mirrored where they can see it at once.
  const importDialogNow = useRef<ImportDialogState>(null);
  const flows = useMemo(() => {
    const showError = (message: string) => showNotice(message, 'error');
    const loadFailed = () => showError(text['notice.fileLoadFailed']);
    const imports = new ImportFlows({
      fileIO,
      tabs,
      importImageAsLayer: (rgba, width, height, name, growCanvas) => editor.importImageAsLayer(rgba, width, height, name, growCanvas),
      compositeLayerName: text['dialog.psd.compositeLayerName'],
      openReference: (name, rgba, width, height) => {
        const picture = rgbaCanvas(rgba, width, height);
        if (picture) floatSlot.current?.openReference(name, picture);
      },
      notices: {
        loadFailed,
        pasteNoImage: () => showNotice(text['notice.pasteNoImage']),
        paletteFull: () => showError(text['notice.importPaletteFull']),
        psdNoComposite: () => showError(text['notice.psdNoComposite']),
        psdUnsupported: (detail) => showError(text['notice.psdUnsupported'](detail)),
      },
      dialog: () => importDialogNow.current,
      showDialog: (state) => {
        importDialogNow.current = state;
        setImportDialog(state);
      },
    });
    const flows = new DocumentFlows({
      fileIO,
      imports,
      tabs,
      commitFloating: () => editor.commitFloating(),
      floatsExtra: (tabId) => floatSlot.current?.extra(tabId) ?? {},
      onOpened: (tabId, record) => floatSlot.current?.restore(tabId, record),
      saveProgress: (total, write) => progress.run(total, write, 'save'),
      notices: {
        loadFailed,
        tooLarge: () => showError(text['notice.fileTooLarge']),
        // The host's failures are plain messages and are shown as they stand, like every host error.
        saveFailed: showError,
        exportFailed: showError,
      },
    });
    return flows;
  }, [editor, fileIO, tabs, text, showNotice, floatSlot, progress]);
  const { imports } = flows;

  useOpenWith((paths) => void flows.openPaths(paths));
  const { dragging } = useWindowDrop({
    onOpenDocuments: (paths) => void flows.openPaths(paths),
    onImportImage: (path) => void imports.importDroppedImage(path),
  });
  const canPasteImage = useClipboardHasImage(fileIO);
  return { fileIO, flows, imports, importDialog, canPasteImage, dragging, progress };
}
