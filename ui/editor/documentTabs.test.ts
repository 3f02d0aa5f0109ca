import { describe, expect, it } from 'vitest';
import type { History } from '../core/document/history';
import { pixelKey } from '../core/document/selectionSet';
import { defaultAppView, type AppView } from './appView';
import { DocumentTabs, isTabDirty, type CloseChoice, type DocumentTab, type TabHost } from './documentTabs';
import { EditorApi } from './editorApi';
import { newDocumentHistory } from './newDocumentHistory';

/** An editor whose test can open a stroke and paint red into it, as a pointer would. */
class StrokeEditor extends EditorApi {
  paint(x: number, y: number): void {
    this.startStroke();
    this.setCurrentColor('#ff0000');
    this.setPixel(x, y);
  }
}

/**
 * The tabs over a real editor and a window whose view is a plain record. `saves` answers each save
 * in turn (a path, or null for a save that did not happen); every call to the host is logged.
 */
function openTabs(saves: (string | null | Error | Promise<string | null>)[] = []) {
  const editor = new StrokeEditor({ toolStorage: null, frameScheduler: { request: () => () => undefined } });
  let appView: AppView = { ...defaultAppView };
  const log: string[] = [];
  const saved: string[] = [];
  const host: TabHost = {
    captureDocView: () => editor.captureDocView(),
    attachEditor: (history, view) => {
      log.push('attach');
      editor.attachEditor(history, view);
    },
    captureAppView: () => appView,
    restoreAppView: (view) => {
      appView = view ?? { ...defaultAppView };
    },
    flushPendingEdits: () => {
      log.push('flush');
      editor.endStroke();
    },
    saveTab: async (tab) => {
      saved.push(tab.title);
      const answer = saves.shift() ?? null;
      if (answer instanceof Error) throw answer;
      return answer;
    },
  };
  const tabs = new DocumentTabs(editor.editor, host, () => newDocumentHistory(8, 8));
  return {
    editor,
    tabs,
    log,
    saved,
    get appView() {
      return appView;
    },
    setPixelSize: (pixelSize: number) => void (appView = { ...appView, pixelSize }),
    titles: () => tabs.tabs.map((tab) => tab.title),
  };
}

/** Changes the tab's document, as an edit made straight into it would. */
function edit(history: History): void {
  history.touch();
}

describe('document tabs', () => {
  it('start with one clean "untitled-1" holding the editor’s history', () => {
    const { tabs, editor } = openTabs();
    expect(tabs.tabs).toHaveLength(1);
    expect(tabs.activeTab).toMatchObject({ id: 'tab-1', title: 'untitled-1', filePath: null, view: null });
    expect(tabs.activeTab.editor).toBe(editor.editor);
    expect(tabs.getDirtyTabs()).toEqual([]);
  });

  it('give each new tab the next id and untitled number, never reusing one', () => {
    const { tabs, titles } = openTabs();
    tabs.newTab();
    tabs.newTab();
    tabs.requestCloseTab('tab-3');
    expect(tabs.newTab()).toBe('tab-4');
    expect(titles()).toEqual(['untitled-1', 'untitled-2', 'untitled-4']);
    expect(tabs.activeTabId).toBe('tab-4');
  });

  it('give a switched-away tab its layer, frame, selection, zoom and scroll back', () => {
    const { tabs, editor, appView, setPixelSize } = openTabs();
    const first = editor.editor;
    const selection = new Set([pixelKey(1, 1), pixelKey(2, 1)]);
    editor.attachEditor(first, { ...editor.captureDocView(), selection });
    setPixelSize(4);
    expect(appView.pixelSize).toBe(16);

    tabs.newTab();
    const second = tabs.activeTab;
    expect(editor.editor).toBe(second.editor);
    expect(editor.captureDocView().selection).toBeNull();
    expect(tabs.tabs[0].view?.app.pixelSize).toBe(4);

    tabs.activateTab('tab-1');
    expect(editor.editor).toBe(first);
    expect(editor.captureDocView().selection).toBe(selection);
    expect(tabs.tabs.map((tab) => tab.view === null)).toEqual([true, false]);
  });

  it('keep the view a tab was left with across a round trip', () => {
    const context = openTabs();
    const { tabs } = context;
    context.setPixelSize(4);
    tabs.newTab();
    expect(context.appView.pixelSize).toBe(16);
    context.setPixelSize(32);
    tabs.activateTab('tab-1');
    expect(context.appView.pixelSize).toBe(4);
    tabs.activateTab('tab-2');
    expect(context.appView.pixelSize).toBe(32);
  });

  it('ignore activating the active tab or an unknown one', () => {
    const { tabs, log } = openTabs();
    const version = tabs.version;
    tabs.activateTab('tab-1');
    tabs.activateTab('tab-9');
    expect(log).toEqual([]);
    expect(tabs.version).toBe(version);
  });

  it('show the open tab when its file is opened again, dropping the new history', () => {
    const { tabs, editor } = openTabs();
    const path = '/art/hero.ulo';
    const opened = tabs.openTab(newDocumentHistory(4, 4), path);
    tabs.newTab();
    const again = newDocumentHistory(4, 4);
    expect(tabs.openTab(again, path)).toBe(opened);
    expect(tabs.tabs).toHaveLength(3);
    expect(tabs.activeTab).toMatchObject({ id: opened, title: 'hero.ulo', filePath: path });
    expect(editor.editor).not.toBe(again);
  });

  it('let an opened document take the place of an untitled document nobody has touched', () => {
    const { tabs, titles, editor } = openTabs();
    const opened = newDocumentHistory(4, 4);
    const id = tabs.openTab(opened, '/art/hero.ulo', { replacePristine: true });
    expect(titles()).toEqual(['hero.ulo']);
    expect(tabs.activeTabId).toBe(id);
    expect(editor.editor).toBe(opened);
    // Beside a document with a file, or without asking, the next one opens in a tab of its own.
    tabs.openTab(newDocumentHistory(4, 4), '/art/walk.ulo', { replacePristine: true });
    tabs.newTab();
    tabs.openTab(newDocumentHistory(4, 4), '/art/run.ulo');
    expect(titles()).toEqual(['hero.ulo', 'walk.ulo', 'untitled-2', 'run.ulo']);
  });

  it.each([
    ['changed', (tabs: DocumentTabs) => edit(tabs.activeTab.editor)],
    ['renamed', (tabs: DocumentTabs) => tabs.renameTab(tabs.activeTabId, 'sketch')],
    ['drawn on and undone', (tabs: DocumentTabs, editor: StrokeEditor) => {
      editor.paint(1, 1);
      editor.endStroke();
      editor.undo();
    }],
    ['holding an open stroke', (_tabs: DocumentTabs, editor: StrokeEditor) => editor.paint(1, 1)],
  ])('keep an untitled document that was %s, opening beside it', (_what, touch) => {
    const { tabs, titles, editor } = openTabs();
    touch(tabs, editor);
    tabs.openTab(newDocumentHistory(4, 4), '/art/hero.ulo', { replacePristine: true });
    expect(titles()).toHaveLength(2);
    expect(titles()[1]).toBe('hero.ulo');
  });

  it('rename only tabs never saved, trimmed, and never to blanks', () => {
    const { tabs, titles } = openTabs();
    tabs.openTab(newDocumentHistory(4, 4), '/art/hero.ulo');
    tabs.renameTab('tab-1', '  sketch  ');
    tabs.renameTab('tab-1', '   ');
    tabs.renameTab('tab-2', 'other');
    expect(titles()).toEqual(['sketch', 'hero.ulo']);
  });

  it('take the saved file’s name and revision when marked saved', () => {
    const { tabs } = openTabs();
    edit(tabs.activeTab.editor);
    expect(isTabDirty(tabs.activeTab)).toBe(true);
    tabs.markSaved('tab-1', '/art/walk.ulo', tabs.activeTab.editor.revision);
    expect(tabs.activeTab).toMatchObject({ title: 'walk.ulo', filePath: '/art/walk.ulo' });
    expect(isTabDirty(tabs.activeTab)).toBe(false);
  });
});

describe('closing tabs', () => {
  it('close a clean tab at once and show the tab now at its place', () => {
    const { tabs, editor } = openTabs();
    tabs.newTab();
    tabs.newTab();
    tabs.activateTab('tab-2');
    tabs.requestCloseTab('tab-2');
    expect(tabs.tabs.map((tab) => tab.id)).toEqual(['tab-1', 'tab-3']);
    expect(tabs.activeTabId).toBe('tab-3');
    expect(editor.editor).toBe(tabs.activeTab.editor);
    expect(tabs.activeTab.view).toBeNull();
  });

  it('show the last tab when the active last tab closes', () => {
    const { tabs } = openTabs();
    tabs.newTab();
    tabs.requestCloseTab('tab-2');
    expect(tabs.activeTabId).toBe('tab-1');
  });

  it('leave the active tab alone when a background tab closes', () => {
    const { tabs, log } = openTabs();
    tabs.newTab();
    log.length = 0;
    tabs.requestCloseTab('tab-1');
    expect(tabs.activeTabId).toBe('tab-2');
    expect(log).toEqual([]);
  });

  it('replace the last closed tab by a new untitled one, numbered after the highest so far', () => {
    const { tabs, titles, editor } = openTabs();
    tabs.newTab();
    tabs.newTab();
    tabs.requestCloseMany(['tab-1', 'tab-2', 'tab-3']);
    expect(titles()).toEqual(['untitled-4']);
    expect(tabs.activeTab.id).toBe('tab-4');
    expect(editor.editor).toBe(tabs.activeTab.editor);
    expect(editor.canvasSize).toEqual({ width: 8, height: 8 });
  });

  it('ask about a dirty tab and keep it on "cancel"', async () => {
    const { tabs } = openTabs();
    edit(tabs.activeTab.editor);
    tabs.requestCloseTab('tab-1');
    expect(tabs.pendingClose?.id).toBe('tab-1');
    await tabs.resolvePendingClose('cancel');
    expect(tabs.pendingClose).toBeNull();
    expect(tabs.tabs.map((tab) => tab.id)).toEqual(['tab-1']);
  });

  it('count an open stroke of the active tab as unsaved before deciding', () => {
    const { tabs, editor, log } = openTabs();
    editor.paint(1, 1);
    expect(isTabDirty(tabs.activeTab)).toBe(false);
    tabs.requestCloseTab('tab-1');
    expect(log).toContain('flush');
    expect(tabs.pendingClose?.id).toBe('tab-1');
  });

  it.each<[string, CloseChoice | 'other', string[]]>([
    ['"cancel" keeps the second and the third', 'cancel', ['tab-2', 'tab-3', 'tab-4']],
    ['"discard" closes it and the queue goes on', 'discard', ['tab-4']],
    ['any other answer discards too', 'other', ['tab-4']],
  ])('close three tabs of which the second is dirty: %s', async (_name, choice, left) => {
    const { tabs } = openTabs();
    tabs.newTab();
    tabs.newTab();
    tabs.newTab();
    edit(tabs.tabs[2].editor);
    tabs.requestCloseMany(['tab-1', 'tab-3', 'tab-2']);
    expect(tabs.tabs.map((tab) => tab.id)).toEqual(['tab-2', 'tab-3', 'tab-4']);
    expect(tabs.pendingClose?.id).toBe('tab-3');
    await tabs.resolvePendingClose(choice as CloseChoice);
    expect(tabs.tabs.map((tab) => tab.id)).toEqual(left);
    expect(tabs.pendingClose).toBeNull();
  });

  it('"save" closes a tab once it is saved and goes on with the queue', async () => {
    const { tabs, saved } = openTabs(['/art/a.ulo']);
    tabs.newTab();
    edit(tabs.tabs[0].editor);
    tabs.requestCloseMany(['tab-1', 'tab-2']);
    await tabs.resolvePendingClose('save');
    expect(saved).toEqual(['untitled-1']);
    expect(tabs.tabs.map((tab) => tab.title)).toEqual(['untitled-3']);
  });

  it.each<[string, string | null | Error]>([
    ['cancelled', null],
    ['failed', new Error('disk full')],
  ])('a %s save keeps the tab and drops the rest of the queue', async (_name, answer) => {
    const { tabs } = openTabs([answer]);
    tabs.newTab();
    edit(tabs.tabs[0].editor);
    tabs.requestCloseMany(['tab-1', 'tab-2']);
    await tabs.resolvePendingClose('save');
    expect(tabs.tabs.map((tab) => tab.id)).toEqual(['tab-1', 'tab-2']);
    expect(tabs.pendingClose).toBeNull();
  });

  it('mark a tab saved at the revision it had before the save, so an edit meanwhile stays unsaved', async () => {
    let finishSave: (path: string | null) => void = () => undefined;
    const { tabs } = openTabs([new Promise((resolve) => (finishSave = resolve))]);
    const history = tabs.activeTab.editor;
    edit(history);
    tabs.requestCloseTab('tab-1');
    const resolved = tabs.resolvePendingClose('save');
    // While the save dialog is open the user edits once more and asks to close again.
    edit(history);
    tabs.requestCloseTab('tab-1');
    expect(tabs.pendingClose).toBeNull();
    const seen: { title: string; dirty: boolean }[] = [];
    tabs.subscribe(() => seen.push(...tabs.tabs.map((tab) => ({ title: tab.title, dirty: isTabDirty(tab) }))));
    finishSave('/art/a.ulo');
    await resolved;
    expect(seen[0]).toEqual({ title: 'a.ulo', dirty: true });
    expect(tabs.tabs.map((tab) => tab.title)).toEqual(['untitled-2']);
    expect(tabs.pendingClose).toBeNull();
  });
});

describe('dirty tabs', () => {
  it('are the tabs whose history moved since they were saved, also by an undo', () => {
    const { tabs, editor } = openTabs();
    tabs.newTab();
    const tab = (id: string) => tabs.tabs.find((entry) => entry.id === id) as DocumentTab;
    expect(tabs.getDirtyTabs()).toEqual([]);
    const result = editor.runOp({ op: 'drawPixels', layerId: editor.activeLayerId, pixels: [{ x: 0, y: 0, color: '#ff0000' }] });
    expect(result.ok).toBe(true);
    expect(tabs.getDirtyTabs().map((entry) => entry.id)).toEqual(['tab-2']);
    editor.undo();
    expect(isTabDirty(tab('tab-2'))).toBe(true);
  });
});

describe('recovered documents', () => {
  it('open marked unsaved, in place of an untouched first tab, and count as saved once saved', () => {
    const { tabs, editor, titles } = openTabs();
    const first = newDocumentHistory(4, 4);
    tabs.openRecoveredTab(first, 'untitled-3', null);
    expect(titles()).toEqual(['untitled-3']);
    expect(editor.editor).toBe(first);
    tabs.openRecoveredTab(newDocumentHistory(4, 4), 'ignored', '/art/hero.ulo');
    expect(titles()).toEqual(['untitled-3', 'hero.ulo']);
    expect(tabs.getDirtyTabs().map((tab) => tab.title)).toEqual(['untitled-3', 'hero.ulo']);
    tabs.markSaved(tabs.activeTabId, '/art/hero.ulo', tabs.activeTab.editor.revision);
    expect(tabs.getDirtyTabs().map((tab) => tab.title)).toEqual(['untitled-3']);
  });

  it('join a window whose first tab holds work', () => {
    const { tabs, editor, titles } = openTabs();
    editor.runOp({ op: 'drawPixels', layerId: editor.activeLayerId, pixels: [{ x: 0, y: 0, color: '#ff0000' }] });
    tabs.markSaved('tab-1', '/art/a.ulo', editor.editor.revision);
    tabs.openRecoveredTab(newDocumentHistory(4, 4), 'untitled-2', null);
    expect(titles()).toEqual(['a.ulo', 'untitled-2']);
  });
});
