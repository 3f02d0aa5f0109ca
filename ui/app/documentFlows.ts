import type { DocumentTab, DocumentTabs } from '../editor/documentTabs';
import type { FileIOApi, OpenedFile, SaveProgress } from '../editor/fileIO';
import type { FileOutcome } from '../editor/fileOutcome';
import { fileTooLargeMessage } from '../editor/fileService';
import { historyFromFileJson } from '../editor/historyFromFileJson';
import { saveAsName, suggestedSaveName } from '../editor/saveNames';
import type { ImportFlows } from './importFlows';

/** The notices the flows give; each failure ends in exactly one. */
export interface DocumentFlowNotices {
  loadFailed(): void;
  /** A handed-over or dropped document too large to read. */
  tooLarge(): void;
  saveFailed(message: string): void;
  exportFailed(message: string): void;
}

export interface DocumentFlowDeps {
  fileIO: FileIOApi;
  /** Where Photoshop and Aseprite files go: their import dialogs. */
  imports: ImportFlows;
  tabs: DocumentTabs;
  /** Drops floating pixels into the active document, so that what is saved is what is seen. */
  commitFloating(): void;
  /** The keys a tab's file carries after the document: its floating windows. */
  floatsExtra?(tabId: string): Record<string, unknown>;
  /** A file was opened into a tab: its floating windows come back. */
  onOpened?(tabId: string, record: unknown): void;
  /** Shows a save's progress while its file is written. */
  saveProgress?: SaveProgress;
  notices: DocumentFlowNotices;
}

/** The value of a done outcome; a failure is told with `onFailure`, a closed dialog says nothing. */
function valueOf<Value>(outcome: FileOutcome<Value>, onFailure: (message: string) => void): Value | null {
  if (outcome.status === 'done') return outcome.value;
  if (outcome.status === 'failed') onFailure(outcome.message);
  return null;
}

/**
 * The window's ways of moving documents in and out: save, save as, open, the documents handed over
 * or dropped, and exports through save dialogs. A closed dialog ends a flow quietly; every failure
 * ends it with one notice and leaves the open tabs as they were.
 */
export class DocumentFlows {
  constructor(private readonly deps: DocumentFlowDeps) {}

  /** The import flows that Photoshop and Aseprite files are handed to. */
  get imports(): DocumentFlowDeps['imports'] {
    return this.deps.imports;
  }

  /** Saves the active tab (asking where when it was never saved); the path saved to, or null. */
  saveActive(): Promise<string | null> {
    return this.writeTab(this.deps.tabs.activeTabId);
  }

  /** Saves a tab and marks it saved at the revision it had when the save began. */
  async writeTab(tabId: string): Promise<string | null> {
    const { tabs } = this.deps;
    if (tabId === tabs.activeTabId) this.deps.commitFloating();
    const tab = tabs.tabs.find((candidate) => candidate.id === tabId);
    if (!tab) return null;
    const revision = tab.editor.revision;
    const path = await this.saveTab(tab);
    if (path !== null) tabs.markSaved(tabId, path, revision);
    return path;
  }

  /** Writes a tab's document to its file (asking where when it has none); the tabs are left to the caller. */
  async saveTab(tab: DocumentTab): Promise<string | null> {
    const { fileIO, floatsExtra, saveProgress } = this.deps;
    const outcome = await fileIO.saveUlo(tab.editor.doc, tab.filePath, suggestedSaveName(tab.title), floatsExtra?.(tab.id), saveProgress);
    return valueOf(outcome, this.deps.notices.saveFailed);
  }

  /** Saves the active tab to a file the user always chooses anew. */
  async saveAs(): Promise<string | null> {
    const { tabs, fileIO, floatsExtra, saveProgress } = this.deps;
    this.deps.commitFloating();
    const tab = tabs.activeTab;
    const revision = tab.editor.revision;
    const outcome = await fileIO.saveUlo(tab.editor.doc, null, saveAsName(tab.title, tab.filePath), floatsExtra?.(tab.id), saveProgress);
    const path = valueOf(outcome, this.deps.notices.saveFailed);
    if (path !== null) tabs.markSaved(tab.id, path, revision);
    return path;
  }

  /** Asks for a document and opens it in a tab (or shows its tab when it is open already). */
  async open(): Promise<void> {
    const file = valueOf(await this.deps.fileIO.openDocumentFile(), () => this.deps.notices.loadFailed());
    if (file !== null) await this.openFile(file);
  }

  /**
   * Opens handed-over or dropped documents one after another; each that cannot be read gives its
   * notice. The first may take the place of the untitled document the window started with.
   */
  async openPaths(paths: readonly string[]): Promise<void> {
    const { notices } = this.deps;
    for (const path of paths) {
      const outcome = await this.deps.fileIO.openDroppedDocument(path);
      const file = valueOf(outcome, (message) => (message === fileTooLargeMessage ? notices.tooLarge() : notices.loadFailed()));
      if (file !== null) await this.openFile(file);
    }
  }

  async exportPng(): Promise<string | null> {
    return valueOf(await this.deps.fileIO.exportPng(), this.deps.notices.exportFailed);
  }

  async exportGif(): Promise<string | null> {
    return valueOf(await this.deps.fileIO.exportGif(false), this.deps.notices.exportFailed);
  }

  private async openFile(file: OpenedFile): Promise<void> {
    if (file.kind === 'psd') {
      this.deps.imports.openPsd(file.bytes, file.path);
      return;
    }
    if (file.kind === 'ase') {
      await this.deps.imports.openAseprite(file.bytes, file.path);
      return;
    }
    const history = historyFromFileJson(file.raw);
    if (history === null) {
      this.deps.notices.loadFailed();
      return;
    }
    // A document open already only shows its tab: its windows are there.
    const alreadyOpen = this.deps.tabs.tabs.some((tab) => tab.filePath === file.path);
    const tabId = this.deps.tabs.openTab(history, file.path, { replacePristine: true });
    if (!alreadyOpen) this.deps.onOpened?.(tabId, file.raw);
  }
}
