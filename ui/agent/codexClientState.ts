import { newAgentConversation, type AgentConversation } from './agentConversation';
import type { CodexModelInfo } from './codexModelInfo';
import type { ImageAttachment } from './imageAttachment';

export type CodexPhase = 'boot' | 'initializing' | 'listingModels' | 'idle' | 'startingThread' | 'ready';

/** What a request awaiting its response asked for; the response is handled by it. */
export type CodexRequestTag = 'initialize' | 'modelList' | 'threadStart' | 'turnStart' | 'interrupt';

export interface QueuedUserMessage {
  readonly text: string;
  readonly attachments: readonly ImageAttachment[];
}

/** One conversation with a Codex app server, as seen from the client side. */
export interface CodexClientState {
  readonly conv: AgentConversation;
  readonly phase: CodexPhase;
  readonly threadId: string | null;
  /** The turn in progress. */
  readonly turnId: string | null;
  readonly nextId: number;
  readonly pending: ReadonlyMap<number, CodexRequestTag>;
  /** Messages waiting for the thread to exist. */
  readonly queue: readonly QueuedUserMessage[];
  readonly documentId: string | null;
  readonly model: string | null;
  readonly effort: string | null;
  /** The process was started ahead of the first message, to list the models. */
  readonly eager: boolean;
  readonly models: readonly CodexModelInfo[] | null;
}

export function newCodexClientState(): CodexClientState {
  return {
    conv: newAgentConversation(),
    phase: 'boot',
    threadId: null,
    turnId: null,
    nextId: 1,
    pending: new Map(),
    queue: [],
    documentId: null,
    model: null,
    effort: null,
    eager: false,
    models: null,
  };
}
