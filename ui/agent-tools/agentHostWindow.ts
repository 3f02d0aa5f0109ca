import type { FloatingViewRecord } from '../core/document/floatingViews';
import { readFloatingViews } from '../core/document/floatingViews';
import type { History } from '../core/document/history';
import type { DocumentTabs } from '../editor/documentTabs';
import type { EditorApi } from '../editor/editorApi';
import { historyFromFileJson } from '../editor/historyFromFileJson';
import { readDocumentRecordByPath } from '../io/readDocumentRecordByPath';
import { messageText } from '../shell/messageText';
import type { AgentHostWindow } from './agentHost';
import { writeDocumentFile } from './writeDocumentFile';

/** The host's refusal of a path that is not an absolute `.ulo` path; it passes on as it stands. */
const notAnAbsoluteDocumentPath = 'path must be an absolute path to a .ulo file';

/**
 * The file's record, or null when it is not JSON. A failure of the host to read it names the path,
 * so the agent knows which file.
 */
async function parsedRecord(path: string): Promise<unknown> {
  try {
    return await readDocumentRecordByPath(path);
  } catch (failure) {
    if (failure instanceof SyntaxError) return null;
    // The host refuses with plain text; what the reader itself refuses passes on as it stands.
    if (failure instanceof Error) throw failure;
    const message = messageText(failure);
    throw message === notAnAbsoluteDocumentPath ? failure : new Error(`cannot read ${path}: ${message}`);
  }
}

/**
 * The window's side of the agent host: its tabs, opening a file in a tab and saving a tab to its
 * own file. The floating views a file keeps are written back when the tab is saved, so a save by
 * an agent loses none of the user's reference windows.
 */
export function agentHostWindow(editor: EditorApi, tabs: DocumentTabs): AgentHostWindow {
  const floatsOfFile = new WeakMap<History, FloatingViewRecord[]>();
  return {
    getTabs: () => tabs.tabs,
    getActiveTabId: () => tabs.activeTabId,

    async openUloPath(path) {
      const open = tabs.tabs.find((tab) => tab.filePath === path);
      if (open) {
        tabs.activateTab(open.id);
        return { documentId: open.id, alreadyOpen: true };
      }
      const record = await parsedRecord(path);
      const history = historyFromFileJson(record);
      if (!history) throw new Error(`failed to parse .ulo file: ${path}`);
      floatsOfFile.set(history, readFloatingViews(record));
      return { documentId: tabs.openTab(history, path), alreadyOpen: false };
    },

    async writeTab(tabId) {
      const tab = tabs.tabs.find((candidate) => candidate.id === tabId);
      if (!tab || tab.filePath === null) return null;
      if (tabId === tabs.activeTabId) {
        editor.endStroke();
        editor.commitFloating();
      }
      const revision = tab.editor.revision;
      const floats = floatsOfFile.get(tab.editor);
      try {
        await writeDocumentFile(tab.filePath, tab.editor.doc, floats && floats.length > 0 ? { floats } : {});
      } catch (failure) {
        console.error(`saving ${tab.filePath} failed:`, messageText(failure));
        return null;
      }
      tabs.markSaved(tabId, tab.filePath, revision);
      return tab.filePath;
    },
  };
}
