import { fieldsOf } from '../core/raster/uncheckedFields';
import { markExited, markFailed, markStarted, markStopped, withNotice, withUserMessage } from './agentConversation';
import { newCodexClientState, type CodexClientState, type CodexRequestTag } from './codexClientState';
import { codexDeveloperInstructions } from './codexDeveloperInstructions';
import { withAgentMessageDelta, withCodexItem } from './codexItemUpdate';
import { codexModelDisplayName, codexModelInfoFrom, type CodexModelInfo } from './codexModelInfo';
import { codexServerRequestAnswer } from './codexServerRequestAnswer';
import { codexTurnInput } from './codexTurnInput';
import type { ImageAttachment } from './imageAttachment';
import { parseJsonObject } from './parseJsonObject';

// The client side of a conversation with the Codex app server (JSON-RPC 2.0, one object per line). Each
// transition takes the state and returns the next state with the lines to write to the server, in order.
// A transition that changes nothing gives back the very same state.

export interface CodexTransition {
  readonly state: CodexClientState;
  readonly lines: readonly string[];
}

/** The model and reasoning effort the user picked for the conversation; each only when picked. */
export interface CodexChoice {
  readonly model?: string;
  readonly effort?: string;
}

const methodOfTag: ReadonlyMap<CodexRequestTag, string> = new Map([
  ['initialize', 'initialize'],
  ['modelList', 'model/list'],
  ['threadStart', 'thread/start'],
  ['turnStart', 'turn/start'],
  ['interrupt', 'turn/interrupt'],
]);

const initializedLine = JSON.stringify({ jsonrpc: '2.0', method: 'initialized', params: {} });

/** Collects the lines of one transition while the state moves on. */
class Step {
  readonly lines: string[] = [];
  constructor(public state: CodexClientState) {}

  request(tag: CodexRequestTag, params: Record<string, unknown>): void {
    const id = this.state.nextId;
    this.lines.push(JSON.stringify({ jsonrpc: '2.0', id, method: methodOfTag.get(tag), params }));
    this.state = { ...this.state, nextId: id + 1, pending: new Map(this.state.pending).set(id, tag) };
  }

  update(changes: Partial<CodexClientState>): void {
    this.state = { ...this.state, ...changes };
  }

  done(): CodexTransition {
    return { state: this.state, lines: this.lines };
  }
}

function unchanged(state: CodexClientState): CodexTransition {
  return { state, lines: [] };
}

function initialize(step: Step, clientVersion: string): void {
  step.request('initialize', { clientInfo: { name: 'uloeditor', title: 'Ulo Editor', version: clientVersion } });
}

function startThread(step: Step): void {
  const { documentId, model } = step.state;
  step.request('threadStart', {
    ephemeral: true,
    sandbox: 'read-only',
    approvalPolicy: 'untrusted',
    developerInstructions: codexDeveloperInstructions(documentId),
    ...(model !== null ? { model } : {}),
  });
  step.update({ phase: 'startingThread' });
}

function startTurn(step: Step, threadId: string, text: string, attachments: readonly ImageAttachment[]): void {
  const { effort } = step.state;
  step.request('turnStart', {
    threadId,
    input: codexTurnInput(text, attachments),
    ...(effort !== null ? { effort } : {}),
  });
}

/** Starts a conversation for its first message: the process is up and the server is to be initialized. */
function begin(
  state: CodexClientState,
  documentId: string | null,
  model: string | null,
  clientVersion: string,
): CodexTransition {
  const chosenModel = model ?? state.model;
  const conv = { ...markStarted(state.conv), model: codexModelDisplayName(state.models, chosenModel) };
  const step = new Step({ ...state, conv, phase: 'initializing', documentId, model: chosenModel, eager: false });
  initialize(step, clientVersion);
  return step.done();
}

/** Starts a conversation ahead of its first message, to list the models the user can pick from. */
function eager(state: CodexClientState, documentId: string | null, clientVersion: string): CodexTransition {
  const conv = markStarted(state.conv);
  const step = new Step({ ...state, conv, phase: 'initializing', documentId, eager: true, models: null });
  initialize(step, clientVersion);
  return step.done();
}

function user(
  state: CodexClientState,
  text: string,
  choice: CodexChoice | null,
  attachments: readonly ImageAttachment[],
): CodexTransition {
  const step = new Step({ ...state, conv: withUserMessage(state.conv, text, attachments) });
  // Model and effort are fixed once the thread is being made.
  if (choice !== null && state.phase !== 'ready' && state.phase !== 'startingThread') {
    const model = choice.model ?? step.state.model;
    const effort = choice.effort ?? step.state.effort;
    const conv = { ...step.state.conv, model: codexModelDisplayName(step.state.models, model), effort };
    step.update({ model, effort, conv });
  }
  const { phase, threadId } = step.state;
  if (phase === 'ready' && threadId !== null) {
    startTurn(step, threadId, text, attachments);
  } else {
    step.update({ queue: [...step.state.queue, { text, attachments }] });
    if (phase === 'idle') startThread(step);
  }
  return step.done();
}

function interrupt(state: CodexClientState): CodexTransition {
  const conv = markStopped(state.conv);
  const step = new Step(conv === state.conv ? state : { ...state, conv });
  const { threadId, turnId } = step.state;
  // Without a turn id there is nothing to name in the request; the turn, once started, runs on.
  if (threadId !== null && turnId !== null) step.request('interrupt', { threadId, turnId });
  return step.state === state ? unchanged(state) : step.done();
}

/** The process ended: the next message starts a new one. The model list outlives the process. */
function exit(state: CodexClientState): CodexTransition {
  return {
    state: { ...newCodexClientState(), documentId: state.documentId, models: state.models, conv: markExited(state.conv) },
    lines: [],
  };
}

function error(state: CodexClientState, text: string): CodexTransition {
  return { state: { ...state, conv: markFailed(state.conv, text), queue: [] }, lines: [] };
}

function line(state: CodexClientState, text: string): CodexTransition {
  // Without a process every line is a late one from a process already ended: it must not, for example,
  // mark the conversation running again.
  if (state.phase === 'boot') return unchanged(state);
  const message = parseJsonObject(text);
  if (message === null) return unchanged(state);
  const hasId = 'id' in message;
  if (typeof message.method === 'string') {
    if (hasId) return { state, lines: [codexServerRequestAnswer(message.id, message.method, message.params)] };
    return onNotification(state, message.method, fieldsOf(message.params));
  }
  if (hasId && ('result' in message || 'error' in message)) return onResponse(state, message);
  return unchanged(state);
}

function onNotification(state: CodexClientState, method: string, params: Record<string, unknown>): CodexTransition {
  const { conv } = state;
  switch (method) {
    case 'turn/started': {
      const turnId = fieldsOf(params.turn).id;
      return withState(state, {
        turnId: typeof turnId === 'string' ? turnId : state.turnId,
        conv: conv.running ? conv : { ...conv, running: true },
      });
    }
    case 'item/started':
      return withConversation(state, withCodexItem(conv, params.item, false));
    case 'item/completed':
      return withConversation(state, withCodexItem(conv, params.item, true));
    case 'item/agentMessage/delta': {
      const { itemId, delta } = params;
      if (typeof itemId !== 'string' || typeof delta !== 'string') return unchanged(state);
      return withConversation(state, withAgentMessageDelta(conv, itemId, delta));
    }
    case 'turn/completed': {
      const turn = fieldsOf(params.turn);
      const failure = fieldsOf(turn.error).message;
      const shown = turn.status === 'failed' && typeof failure === 'string' ? withNotice(conv, failure) : conv;
      return withState(state, { turnId: null, conv: markStopped(shown) });
    }
    case 'error': {
      const message = fieldsOf(params.error).message;
      return typeof message === 'string' ? withConversation(state, withNotice(conv, message)) : unchanged(state);
    }
    default:
      return unchanged(state);
  }
}

function onResponse(state: CodexClientState, response: Record<string, unknown>): CodexTransition {
  const id = typeof response.id === 'number' ? response.id : typeof response.id === 'string' ? Number(response.id) : NaN;
  const tag = state.pending.get(id);
  if (tag === undefined) return unchanged(state);
  const pending = new Map(state.pending);
  pending.delete(id);
  const step = new Step({ ...state, pending });
  const failed = response.error !== undefined && response.error !== null;
  const result = fieldsOf(response.result);
  if (failed && tag !== 'modelList') {
    const message = fieldsOf(response.error).message;
    const conv = withNotice(step.state.conv, typeof message === 'string' ? message : 'agent error');
    step.update({ conv: markStopped(conv), queue: [] });
    return step.done();
  }
  switch (tag) {
    case 'initialize':
      step.lines.push(initializedLine);
      if (step.state.eager) {
        step.request('modelList', {});
        step.update({ phase: 'listingModels' });
      } else {
        startThread(step);
      }
      break;
    case 'modelList':
      onModelPage(step, failed ? {} : result);
      break;
    case 'threadStart': {
      const threadId = fieldsOf(result.thread).id;
      step.update({ threadId: typeof threadId === 'string' ? threadId : null, phase: 'ready' });
      const { queue } = step.state;
      step.update({ queue: [] });
      if (step.state.threadId !== null) {
        for (const message of queue) startTurn(step, step.state.threadId, message.text, message.attachments);
      }
      break;
    }
    case 'turnStart': {
      const turnId = fieldsOf(result.turn).id;
      if (typeof turnId === 'string') step.update({ turnId });
      break;
    }
    case 'interrupt':
      break;
  }
  return step.done();
}

// The list comes in pages; a failed page ends it with what came so far.
function onModelPage(step: Step, result: Record<string, unknown>): void {
  const data = Array.isArray(result.data) ? result.data : [];
  const page = data.map(codexModelInfoFrom).filter((model): model is CodexModelInfo => model !== null);
  step.update({ models: [...(step.state.models ?? []), ...page] });
  const cursor = result.nextCursor;
  if (typeof cursor === 'string' && cursor !== '') {
    step.request('modelList', { cursor });
  } else if (step.state.queue.length > 0) {
    startThread(step);
  } else {
    step.update({ phase: 'idle' });
  }
}

function withState(state: CodexClientState, changes: Partial<CodexClientState>): CodexTransition {
  const changed = (Object.keys(changes) as (keyof CodexClientState)[]).some((key) => changes[key] !== state[key]);
  return changed ? { state: { ...state, ...changes }, lines: [] } : unchanged(state);
}

function withConversation(state: CodexClientState, conv: CodexClientState['conv']): CodexTransition {
  return withState(state, { conv });
}

export const CodexClient = { begin, eager, user, interrupt, line, exit, error };
