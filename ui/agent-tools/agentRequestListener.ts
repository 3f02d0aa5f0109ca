import type { BridgeContext } from '../editor/bridgeContext';
import { invoke, listen, shell, type UnlistenFn } from '../shell';
import { messageText } from '../shell/messageText';
import { runBridgeMethod } from './runBridgeMethod';

/** The event that carries an agent's request from the host into the page. */
export const agentRequestEvent = 'mcp:request';

/** What the host's answer slot takes: the method's result, or why it failed. */
export type BridgeReply = { ok: true; result: unknown } | { ok: false; error: string };

/** Runs one request and answers it; the method starts at once, so an edit never waits behind anything. */
async function answerRequest(context: BridgeContext, payload: unknown): Promise<void> {
  const { id, method, params } = (payload ?? {}) as { id?: unknown; method?: unknown; params?: unknown };
  let response: BridgeReply;
  try {
    response = { ok: true, result: await runBridgeMethod(context, String(method), params) };
  } catch (failure) {
    response = { ok: false, error: messageText(failure) };
  }
  try {
    await invoke('mcp_respond', { id, response });
  } catch (failure) {
    console.error('mcp bridge: answering a request failed:', messageText(failure));
  }
}

/**
 * Answers the agents' requests the host forwards, each with the context of the moment it arrives.
 * Only inside the application's shell: a plain browser gets no requests. Returns the unlisten
 * function, or nothing when there is nothing to listen to.
 */
export function listenForAgentRequests(currentContext: () => BridgeContext): UnlistenFn | null {
  if (shell().kind === 'browser') return null;
  try {
    return listen(agentRequestEvent, (payload) => void answerRequest(currentContext(), payload));
  } catch (failure) {
    console.error('mcp bridge: failed to listen', failure);
    return null;
  }
}
