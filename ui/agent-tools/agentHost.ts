import { plainValueText } from '../core/document/plainValueText';
import { isTabDirty, type DocumentTab } from '../editor/documentTabs';
import { invoke } from '../shell';
import { writeBesideDocumentPieces } from '../shell/filePieces';
import { isUloPath } from '../io/documentPath';
import { exportForAgent } from './agentExport';
import type { AgentHost } from './agentHostContract';

/** What the window gives the agent host. */
export interface AgentHostWindow {
  getTabs(): readonly DocumentTab[];
  getActiveTabId(): string;
  /** Opens the file in a new tab, or shows the tab that has it; fails when it is no readable document. */
  openUloPath(path: string): Promise<{ documentId: string; alreadyOpen: boolean }>;
  /**
   * Saves the tab to its own file as the editor's save does; the path, or null when the tab or its
   * path is gone. A failed write throws with the system's reason.
   */
  writeTab(tabId: string): Promise<string | null>;
}

const userChangesRefusal =
  'document has unsaved changes the user made before this session touched it — ask the user to save (or discard) them first; overwriting now would commit work they have not checkpointed';

/**
 * The agent host over the window's tabs. It lets an agent work without confirmation dialogs by its
 * rules: only `.ulo` files are opened; a save may not commit changes the user made before the
 * agent first changed the document; exports land only in the document's own folder.
 */
export function createAgentHost(window: AgentHostWindow): AgentHost {
  const findTab = (documentId: unknown): DocumentTab => {
    const tabs = window.getTabs();
    const wanted = documentId === undefined || documentId === null ? window.getActiveTabId() : documentId;
    const tab = tabs.find((candidate) => candidate.id === wanted);
    if (tab) return tab;
    const ids = tabs.map((candidate) => candidate.id).join(', ');
    throw new Error(`unknown documentId: ${plainValueText(documentId)} (open documents: ${ids} — see ulo_describe.tabs)`);
  };

  return {
    getEditorById(tabId) {
      const tab = window.getTabs().find((candidate) => candidate.id === tabId);
      return tab ? { editor: tab.editor, active: tab.id === window.getActiveTabId(), path: tab.filePath } : null;
    },

    async openDocument(path) {
      if (typeof path !== 'string' || !isUloPath(path)) {
        throw new Error('openDocument takes an absolute path to a .ulo file (psd/ase need the GUI import flow)');
      }
      const opened = await window.openUloPath(path);
      return { documentId: opened.documentId, path, alreadyOpen: opened.alreadyOpen };
    },

    async saveDocument(documentId, baseline) {
      const tab = findTab(documentId);
      if (tab.filePath === null) {
        throw new Error('document has never been saved — it has no path. Ask the user to save it first (File > Save)');
      }
      if (isTabDirty(tab) && (baseline === undefined || tab.savedRevision < baseline)) throw new Error(userChangesRefusal);
      const path = await window.writeTab(tab.id);
      if (path === null) throw new Error('save failed (see the app console)');
      return { path };
    },

    async exportFile(documentId, args) {
      const tab = findTab(documentId);
      const docPath = tab.filePath;
      if (docPath === null) throw new Error('exports land next to the .ulo — save the document first (File > Save), then export');
      return exportForAgent(
        {
          docPath,
          document: tab.editor.doc,
          openPaths: window.getTabs().flatMap((candidate) => (candidate.filePath === null ? [] : [candidate.filePath])),
          write: (rel, pieces) => writeBesideDocumentPieces(invoke, docPath, rel, pieces),
        },
        args,
      );
    },
  };
}
