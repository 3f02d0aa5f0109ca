import type { BridgeContext } from '../editor/bridgeContext';
import { invoke, listen, shell, type UnlistenFn } from '../shell';
import { messageText } from '../shell/messageText';
import { runBridgeMethod } from './runBridgeMethod';
import { isThenable } from './isThenable';
import { requestWorkBytes } from './requestWorkBytes';

/** The event that carries an agent's request from the host into the page. */
export const agentRequestEvent = 'mcp:request';

/** What the host's answer slot takes: the method's result, or why it failed. */
export type BridgeReply = { ok: true; result: unknown } | { ok: false; error: string };

/** The method's answer: at once when it has one, else once its promise settles. */
function replyOf(context: BridgeContext, method: unknown, params: unknown): BridgeReply | Promise<BridgeReply> {
  const failed = (failure: unknown): BridgeReply => ({ ok: false, error: messageText(failure) });
  try {
    const result = runBridgeMethod(context, String(method), params);
    if (!isThenable(result)) return { ok: true, result };
    return Promise.resolve(result).then((settled): BridgeReply => ({ ok: true, result: settled }), failed);
  } catch (failure) {
    return failed(failure);
  }
}

/**
 * Whether the host has already answered the request as not answered: it reached the page after the
 * time it could be started in (the page was busy, or reloading). Started now, it would change a
 * document behind the back of an agent that was told it failed.
 */
function answeredAlready(startBy: unknown): boolean {
  return typeof startBy === 'number' && Date.now() > startBy;
}

/** Tells the host that a request that takes a while has begun, so it is not reported as unanswered. */
function reportStarted(context: BridgeContext, id: unknown, method: unknown, params: unknown): void {
  invoke('mcp_started', { id, workBytes: requestWorkBytes(context, method, params) }).catch((failure: unknown) => {
    console.error('mcp bridge: reporting a request as started failed:', messageText(failure));
  });
}

/** Whether a request is a list of edits, which the requests after it wait for while it is prepared. */
function isEditList(method: unknown, params: unknown): boolean {
  const { name } = (params ?? {}) as { name?: unknown };
  return method === 'applyOps' || (method === 'callTool' && name === 'ulo_apply_ops');
}

/**
 * A list of edits still being prepared (a large one's checks run between frames): the requests
 * that come after it start once it has been applied or refused, so they meet the document in the
 * order they came, as when every edit ran in the task that brought it.
 */
let preparing: Promise<void> | null = null;

/**
 * Runs one request and answers it. The method starts at once, unless a list of edits before it
 * is still being prepared, so an edit never waits behind anything else, and an answer that is
 * ready goes out before the editor repaints from the change.
 */
async function answerRequest(currentContext: () => BridgeContext, payload: unknown): Promise<void> {
  const { id, method, params, startBy } = (payload ?? {}) as { id?: unknown; method?: unknown; params?: unknown; startBy?: unknown };
  if (answeredAlready(startBy)) return;
  if (preparing) {
    while (preparing) await preparing;
    if (answeredAlready(startBy)) return;
  }
  const context = currentContext();
  const reply = replyOf(context, method, params);
  if (reply instanceof Promise) {
    reportStarted(context, id, method, params);
    if (isEditList(method, params)) {
      const held = reply.then(() => undefined);
      preparing = held;
      void held.then(() => {
        if (preparing === held) preparing = null;
      });
    }
  }
  const response = reply instanceof Promise ? await reply : reply;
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
    return listen(agentRequestEvent, (payload) => void answerRequest(currentContext, payload));
  } catch (failure) {
    console.error('mcp bridge: failed to listen', failure);
    return null;
  }
}
