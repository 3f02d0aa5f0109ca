import type { History } from '../core/document/history';
import { plainValueText } from '../core/document/plainValueText';
import type { BridgeContext } from '../editor/bridgeContext';
import { agentHostOf } from './agentHostContract';

/** The document a request works on, and whether it is the one the user is looking at. */
export interface AgentTarget {
  editor: History;
  active: boolean;
}

/**
 * The document a request names by `documentId`: without one, the history the editor is attached to
 * (a part's own history while the user edits inside a part, so ops land where the user works);
 * with one, that tab's document.
 */
export function resolveTarget(context: BridgeContext, documentId: unknown): AgentTarget {
  if (documentId === undefined || documentId === null) return { editor: context.editor, active: true };
  const host = agentHostOf(context);
  if (!host) throw new Error('documentId targeting unavailable in this build');
  const tab = typeof documentId === 'string' ? host.getEditorById(documentId) : null;
  if (!tab) {
    throw new Error(`unknown documentId: ${plainValueText(documentId)} (see ulo_describe.tabs for open documents)`);
  }
  return { editor: tab.editor, active: tab.active };
}
