import { useMemo } from 'react';
import type { DocumentTabs } from '../editor/documentTabs';
import type { EditorApi } from '../editor/editorApi';
import type { FileIOInputs } from '../editor/fileIO';
import { useFileIO } from '../editor/useFileIO';
import type { UiTextTable } from '../resources/uiTextCatalog';
import { DocumentFlows } from './documentFlows';
import type { NoticeKind } from './StatusBar';
import { useOpenWith } from './useOpenWith';
import { useWindowDrop } from './useWindowDrop';

export interface DocumentFlowsOptions {
  editor: EditorApi;
  tabs: DocumentTabs;
  text: UiTextTable;
  showNotice: (text: string, kind?: NoticeKind) => void;
}

/**
 * The window's document flows over its file actions, with the documents the system hands over and
 * those dropped on the window opened as tabs. `dragging` is true while files hover over the window.
 */
export function useDocumentFlows({ editor, tabs, text, showNotice }: DocumentFlowsOptions): {
  flows: DocumentFlows;
  dragging: boolean;
} {
  const inputs = useMemo<FileIOInputs>(
    () => ({
      exportPngPixels: () => editor.exportPngPixels(),
      canvasSize: () => ({ width: editor.editor.doc.width, height: editor.editor.doc.height }),
      exportGifBytes: (bakeCycles) => editor.exportGifBytes(bakeCycles),
    }),
    [editor],
  );
  const fileIO = useFileIO(inputs);
  const flows = useMemo(() => {
    const showError = (message: string) => showNotice(message, 'error');
    return new DocumentFlows({
      fileIO,
      tabs,
      commitFloating: () => editor.commitFloating(),
      notices: {
        loadFailed: () => showError(text['notice.fileLoadFailed']),
        // The host's failures are plain messages and are shown as they stand, like every host error.
        saveFailed: showError,
        exportFailed: showError,
      },
    });
  }, [editor, fileIO, tabs, text, showNotice]);

  useOpenWith((paths) => void flows.openPaths(paths));
  const { dragging } = useWindowDrop({ onOpenDocuments: (paths) => void flows.openPaths(paths) });
  return { flows, dragging };
}
