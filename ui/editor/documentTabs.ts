import type { History } from '../core/document/history';
import { pathBaseName } from '../io/documentPath';
import type { AppView } from './appView';
import type { DocView } from './docView';

/** What a tab keeps of its view while another tab is shown. */
export interface TabView {
  doc: DocView;
  app: AppView;
}

/** One open document. */
export interface DocumentTab {
  /** "tab-<n>"; never reused while the page lives. */
  readonly id: string;
  /** The file's name, or "untitled-<n>" for a document never saved. */
  readonly title: string;
  readonly filePath: string | null;
  readonly editor: History;
  /** The history's revision when the tab was created, opened or last saved. */
  readonly savedRevision: number;
  /** Null while the tab is shown; the view it was left with otherwise. */
  readonly view: TabView | null;
}

/** What the tabs ask of the window that shows them. */
export interface TabHost {
  captureDocView(): DocView;
  attachEditor(history: History, view: DocView | null): void;
  captureAppView(): AppView;
  /** Null: the view of a new document. */
  restoreAppView(view: AppView | null): void;
  /** Finishes whatever edit is open before the document is switched, saved or checked. */
  flushPendingEdits(): void;
  /** Saves the tab; the path it was saved to, or null when it was not saved. */
  saveTab(tab: DocumentTab): Promise<string | null>;
}

/** The user's answer to closing a tab with unsaved changes. */
export type CloseChoice = 'cancel' | 'save' | 'discard';

/** A tab has unsaved changes when its history moved since it was saved (unrecorded edits count). */
export function isTabDirty(tab: DocumentTab): boolean {
  return tab.editor.revision !== tab.savedRevision;
}

/**
 * The open documents of the window, each in a tab with its own history, and which one the editor
 * is attached to. A tab that is left keeps its view (the editor's layer, frame and selection, the
 * window's zoom and scroll) and gets it back when it is shown again. Closing goes through a queue
 * that stops at each tab with unsaved changes until the user has answered. There is always at
 * least one tab. Plain TypeScript: React reads it through `subscribe` and `version`.
 */
export class DocumentTabs {
  private list: readonly DocumentTab[];
  private activeId: string;
  private pending: DocumentTab | null = null;
  private deciding = false;
  private closeQueue: string[] = [];
  private tabCounter = 0;
  private untitledCounter = 0;
  private changes = 0;
  private readonly listeners = new Set<() => void>();

  /**
   * @param initial the history the editor starts attached to; it becomes "untitled-1"
   * @param newHistory makes the history of a new document (the window's settings for new documents)
   */
  constructor(
    initial: History,
    private readonly host: TabHost,
    private readonly newHistory: () => History,
  ) {
    const first = this.untitledTab(initial);
    this.list = [first];
    this.activeId = first.id;
  }

  subscribe = (listener: () => void): (() => void) => {
    this.listeners.add(listener);
    return () => void this.listeners.delete(listener);
  };

  /** A number that changes with every change of the tabs. */
  get version(): number {
    return this.changes;
  }

  get tabs(): readonly DocumentTab[] {
    return this.list;
  }

  get activeTabId(): string {
    return this.activeId;
  }

  /** The active tab (the first, should the active id ever be missing). */
  get activeTab(): DocumentTab {
    return this.find(this.activeId) ?? this.list[0];
  }

  /** The tab whose close waits for the user's answer. */
  get pendingClose(): DocumentTab | null {
    return this.pending;
  }

  getDirtyTabs(): DocumentTab[] {
    return this.list.filter(isTabDirty);
  }

  /** Shows another tab; an unknown or already active id does nothing. */
  activateTab(tabId: string): void {
    const target = this.find(tabId);
    if (!target || tabId === this.activeId) return;
    this.captureLeavingView();
    this.show(target);
    this.notify();
  }

  /**
   * Opens a history in a new tab at the end and shows it with a new document's view. A path that
   * is already open shows that tab instead; the given history is then dropped. With
   * `replacePristine` a document takes the place of the active tab when that is an untitled
   * document nobody has touched, instead of opening beside it.
   */
  openTab(history: History, filePath: string | null, options: { replacePristine?: boolean } = {}): string {
    const open = filePath === null ? undefined : this.list.find((tab) => tab.filePath === filePath);
    if (open) {
      this.activateTab(open.id);
      return open.id;
    }
    let pristine: DocumentTab | null = null;
    if (options.replacePristine) {
      // An open stroke counts as a change: it is finished before the tab is judged.
      this.host.flushPendingEdits();
      pristine = this.pristineActiveTab();
    }
    const tab: DocumentTab =
      filePath === null
        ? this.untitledTab(history)
        : { id: this.nextTabId(), title: pathBaseName(filePath), filePath, editor: history, savedRevision: history.revision, view: null };
    return this.place(tab, pristine);
  }

  /**
   * Opens a document recovered after the editor ended unexpectedly, marked unsaved: with the path
   * it was saved to (then named after it), or untitled under the title it had. It takes the place
   * of the active tab while that is a new untitled document nobody touched.
   */
  openRecoveredTab(history: History, title: string, filePath: string | null): string {
    const pristine = this.pristineActiveTab();
    const tab: DocumentTab = {
      id: this.nextTabId(),
      title: filePath === null ? title : pathBaseName(filePath),
      filePath,
      editor: history,
      // Never equal to a revision: the tab has unsaved changes until it is saved.
      savedRevision: -1,
      view: null,
    };
    return this.place(tab, pristine);
  }

  /** Shows a new tab in the place of `replaced`, or at the end when there is none. */
  private place(tab: DocumentTab, replaced: DocumentTab | null): string {
    if (replaced) {
      this.list = this.list.map((kept) => (kept.id === replaced.id ? tab : kept));
    } else {
      this.captureLeavingView();
      this.list = [...this.list, tab];
    }
    this.show(tab);
    this.notify();
    return tab.id;
  }

  /** The active tab when it is a new untitled document, never changed, renamed or saved. */
  private pristineActiveTab(): DocumentTab | null {
    const tab = this.find(this.activeId);
    if (!tab || tab.filePath !== null || !/^untitled-\d+$/.test(tab.title)) return null;
    const { editor } = tab;
    return editor.revision === tab.savedRevision && !editor.canUndo && !editor.canRedo ? tab : null;
  }

  /** Opens a new, empty document in a new tab. */
  newTab(): string {
    return this.openTab(this.newHistory(), null);
  }

  /** Renames a tab that was never saved; blanks around the name are dropped, an empty name is ignored. */
  renameTab(tabId: string, title: string): void {
    const name = title.trim();
    const tab = this.find(tabId);
    if (!tab || tab.filePath !== null || name === '' || name === tab.title) return;
    this.replace({ ...tab, title: name });
    this.notify();
  }

  /** Records that the tab's document was saved to `path` at `revision`. */
  markSaved(tabId: string, path: string, revision: number): void {
    const tab = this.find(tabId);
    if (!tab) return;
    this.replace({ ...tab, filePath: path, title: pathBaseName(path), savedRevision: revision });
    this.notify();
  }

  requestCloseTab(tabId: string): void {
    this.requestCloseMany([tabId]);
  }

  /** Closes the tabs in order; each with unsaved changes waits for the user's answer first. */
  requestCloseMany(tabIds: readonly string[]): void {
    this.closeQueue.push(...tabIds);
    this.processCloseQueue();
  }

  /**
   * Carries out the user's answer for the tab waiting to close: "cancel" keeps it and drops the
   * rest of the queue; "save" saves it first (a save that does not happen counts as cancel) and the
   * tab counts as saved at the revision it had before saving, so an edit made meanwhile stays
   * unsaved; any other answer closes it without saving. The queue then goes on.
   */
  async resolvePendingClose(choice: CloseChoice): Promise<void> {
    const tab = this.pending;
    if (!tab) return;
    this.pending = null;
    if (choice === 'cancel') {
      this.closeQueue = [];
      this.notify();
      return;
    }
    if (choice === 'save') {
      const revision = tab.editor.revision;
      this.deciding = true;
      this.notify();
      // The save reports its own failures; here a failed save only keeps the tab.
      const path = await this.host.saveTab(tab).catch(() => null);
      this.deciding = false;
      if (path === null) {
        this.closeQueue = [];
        this.notify();
        return;
      }
      this.markSaved(tab.id, path, revision);
    }
    if (this.find(tab.id)) this.closeNow(tab.id);
    this.notify();
    this.processCloseQueue();
  }

  private processCloseQueue(): void {
    let changed = false;
    while (!this.pending && !this.deciding && this.closeQueue.length > 0) {
      const id = this.closeQueue.shift() as string;
      const tab = this.find(id);
      if (!tab) continue;
      if (id === this.activeId) this.host.flushPendingEdits();
      if (isTabDirty(tab)) {
        this.pending = tab;
      } else {
        this.closeNow(id);
      }
      changed = true;
    }
    if (changed) this.notify();
  }

  /** Removes a tab; the last one gives way to a new untitled tab, and a closed active tab to its neighbour. */
  private closeNow(tabId: string): void {
    const index = this.list.findIndex((tab) => tab.id === tabId);
    if (index < 0) return;
    const wasActive = tabId === this.activeId;
    let rest = this.list.filter((tab) => tab.id !== tabId);
    if (rest.length === 0) rest = [this.untitledTab(this.newHistory())];
    this.list = rest;
    if (wasActive) this.show(rest[Math.min(index, rest.length - 1)]);
  }

  private captureLeavingView(): void {
    const leaving = this.find(this.activeId);
    if (!leaving) return;
    this.host.flushPendingEdits();
    this.replace({ ...leaving, view: { doc: this.host.captureDocView(), app: this.host.captureAppView() } });
  }

  /** Attaches the tab's history with the view it was left with, and makes it the active tab. */
  private show(tab: DocumentTab): void {
    this.host.attachEditor(tab.editor, tab.view?.doc ?? null);
    this.host.restoreAppView(tab.view?.app ?? null);
    this.activeId = tab.id;
    if (tab.view) this.replace({ ...tab, view: null });
  }

  private untitledTab(history: History): DocumentTab {
    this.untitledCounter++;
    return {
      id: this.nextTabId(),
      title: `untitled-${this.untitledCounter}`,
      filePath: null,
      editor: history,
      savedRevision: history.revision,
      view: null,
    };
  }

  private nextTabId(): string {
    this.tabCounter++;
    return `tab-${this.tabCounter}`;
  }

  private find(tabId: string): DocumentTab | undefined {
    return this.list.find((tab) => tab.id === tabId);
  }

  private replace(updated: DocumentTab): void {
    this.list = this.list.map((tab) => (tab.id === updated.id ? updated : tab));
  }

  private notify(): void {
    this.changes++;
    for (const listener of this.listeners) listener();
  }
}
