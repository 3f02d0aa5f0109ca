import { describeContext } from './describeContext';
import type { Document } from '../core/document/document';
import type { History } from '../core/document/history';
import { defaultAppView } from '../editor/appView';
import { DocumentTabs, type TabHost } from '../editor/documentTabs';
import { editorWith } from '../editor/editorFixtures';
import type { EditorOptions } from '../editor/editorApi';
import { newDocumentHistory } from '../editor/newDocumentHistory';
import { setShellPort } from '../shell';
import { createFakeShell, type FakeShell } from '../shell/fakeShell';
import { createAgentHost } from './agentHost';
import { agentHostWindow } from './agentHostWindow';
import { runBridgeMethod } from './runBridgeMethod';

/**
 * The window as the agent tools meet it, for tests: a real editor on the document, the tabs with
 * it as "tab-1", the agent host over them, the describe context the root would build, and a fake
 * host shell whose replies the test scripts.
 */
export function agentWindow(document: Document, options: EditorOptions = {}) {
  const shell: FakeShell = createFakeShell();
  setShellPort(shell);
  const world = editorWith(document, {}, {
    getHost: () => host,
    getDescribeContext: () => describeContext(tabs.tabs, tabs.activeTab, null),
    ...options,
  });
  const { editor } = world;
  const tabHost: TabHost = {
    captureDocView: () => editor.captureDocView(),
    attachEditor: (history, view) => editor.attachEditor(history, view),
    captureAppView: () => ({ ...defaultAppView }),
    restoreAppView: () => undefined,
    flushPendingEdits: () => editor.endStroke(),
    saveTab: async () => null,
  };
  const tabs = new DocumentTabs(world.history, tabHost, () => newDocumentHistory(4, 4));
  const host = createAgentHost(agentHostWindow(editor, tabs));
  const context = editor.bridgeContext();
  const run = (method: string, params: Record<string, unknown> = {}) => runBridgeMethod(context, method, params);
  return { ...world, shell, tabs, host, context, run };
}

/** Opens a tab over `history` behind the active one, which stays active; the new tab's id. */
export function openInBackground(window: ReturnType<typeof agentWindow>, history: History, path: string | null = null): string {
  const active = window.tabs.activeTabId;
  const id = window.tabs.openTab(history, path);
  window.tabs.activateTab(active);
  return id;
}
