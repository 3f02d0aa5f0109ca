import type { FloatingViewRecord } from '../core/document/floatingViews';
import { readFloatingViews } from '../core/document/floatingViews';
import type { DocumentTabs } from '../editor/documentTabs';
import type { EditorApi } from '../editor/editorApi';
import { History } from '../core/document/history';
import { readHistoryFromFileJson } from '../editor/historyFromFileJson';
import { readDocumentRecordByPath } from '../io/readDocumentRecordByPath';
import { messageText } from '../shell/messageText';
import type { AgentHostWindow } from './agentHost';
import { writeDocumentFile } from './writeDocumentFile';

function constant<Value>(value: Value): () => Value {
  return () => value;
}

/** The host's refusal of a path that is not an absolute `.ulo` path; it passes on as it stands. */
const notAnAbsoluteDocumentPath = 'path must be an absolute path to a .ulo file';

/**
 * The file's record, or why it is not JSON. A failure of the host to read it names the path, so
 * the agent knows which file.
 */
async function parsedRecord(path: string): Promise<{ record: unknown } | { error: string }> {
  try {
    return { record: await readDocumentRecordByPath(path) };
  } catch (failure) {
    if (failure instanceof SyntaxError) return { error: `the file is not JSON (${failure.message})` };
    // The host refuses with plain text; what the reader itself refuses passes on as it stands.
    if (failure instanceof Error) throw failure;
    const message = messageText(failure);
    throw message === notAnAbsoluteDocumentPath ? failure : new Error(`cannot read ${path}: ${message}`);
  }
}

/** Where the floating windows of a file an agent opens go, and where a save takes them from. */
export interface AgentFloatSlot {
  /** What a save of the tab writes beside the document (its `floats`, when it has views). */
  extra(tabId: string): Record<string, unknown>;
  /** Brings back the floating windows the file's record keeps, for its new tab. */
  restore(tabId: string, record: unknown): void;
}

/** Keeps each opened file's floating views as they were read, where no floating windows are shown. */
export function keptFloats(): AgentFloatSlot {
  const byTab = new Map<string, FloatingViewRecord[]>();
  return {
    extra(tabId) {
      const floats = byTab.get(tabId);
      return floats && floats.length > 0 ? { floats } : {};
    },
    restore: (tabId, record) => void byTab.set(tabId, readFloatingViews(record)),
  };
}

/**
 * The window's side of the agent host: its tabs, opening a file in a tab and saving a tab to its
 * own file. A file's floating windows go where the user's own opening puts them, and a save writes
 * them back from there, so neither an agent's save nor the user's later one loses them.
 */
export function agentHostWindow(editor: EditorApi, tabs: DocumentTabs, floatSlot: () => AgentFloatSlot = constant(keptFloats())): AgentHostWindow {
  return {
    getTabs: () => tabs.tabs,
    getActiveTabId: () => tabs.activeTabId,

    async openUloPath(path) {
      const open = tabs.tabs.find((tab) => tab.filePath === path);
      if (open) {
        tabs.activateTab(open.id);
        return { documentId: open.id, alreadyOpen: true };
      }
      // The reader's reason names what was wrong and where, so the agent need not guess.
      const unparsed = (reason: string) => new Error(`failed to parse .ulo file: ${path}: ${reason}`);
      const read = await parsedRecord(path);
      if (!('record' in read)) throw unparsed(read.error);
      const history = readHistoryFromFileJson(read.record);
      if (!(history instanceof History)) throw unparsed(history.error);
      const documentId = tabs.openTab(history, path);
      floatSlot().restore(documentId, read.record);
      return { documentId, alreadyOpen: false };
    },

    async writeTab(tabId) {
      const tab = tabs.tabs.find((candidate) => candidate.id === tabId);
      if (!tab || tab.filePath === null) return null;
      if (tabId === tabs.activeTabId) {
        editor.endStroke();
        editor.commitFloating();
      }
      const revision = tab.editor.revision;
      try {
        await writeDocumentFile(tab.filePath, tab.editor.doc, floatSlot().extra(tabId));
      } catch (failure) {
        // The system's own words (a full disk, the file-size limit) tell the agent what to do next.
        console.error(`saving ${tab.filePath} failed:`, messageText(failure));
        throw new Error(`save failed: ${messageText(failure)}`, { cause: failure });
      }
      tabs.markSaved(tabId, tab.filePath, revision);
      return tab.filePath;
    },
  };
}
