import type { History } from '../core/document/history';
import type { BridgeContext } from '../editor/bridgeContext';
import type { AgentExportResult } from './agentExport';

/** An open tab as the agent tools reach it. */
export interface AgentTab {
  editor: History;
  active: boolean;
  path: string | null;
}

/**
 * How agent tools reach documents beyond the active one and the file system: open tabs by id,
 * opening `.ulo` files as tabs, saving a tab to its own file, writing exports beside a document.
 */
export interface AgentHost {
  getEditorById(tabId: string): AgentTab | null;
  openDocument(path: unknown): Promise<{ documentId: string; path: string; alreadyOpen: boolean }>;
  /** `baseline`: the revision the document had when an agent first changed it (none: never). */
  saveDocument(documentId: unknown, baseline: number | undefined): Promise<{ path: string }>;
  exportFile(documentId: unknown, args: Readonly<Record<string, unknown>>): Promise<AgentExportResult>;
}

/** The agent host the window handed to the editor, when there is one. */
export function agentHostOf(context: BridgeContext): AgentHost | null {
  const host = context.getHost() as Partial<AgentHost> | null;
  return typeof host === 'object' && host !== null && typeof host.getEditorById === 'function' ? (host as AgentHost) : null;
}
