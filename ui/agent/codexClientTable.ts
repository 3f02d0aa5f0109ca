import { withNotice, type AgentConversation } from './agentConversation';
import { CodexClient, type CodexChoice, type CodexTransition } from './codexClient';
import { newCodexClientState, type CodexClientState, type CodexPhase } from './codexClientState';
import type { CodexModelInfo } from './codexModelInfo';
import type { ImageAttachment } from './imageAttachment';

export interface CodexClientTableOptions {
  /** Writes one line to the conversation's app server. */
  readonly writeLine: (conversationId: string, line: string) => void;
  readonly publish: (conversationId: string, conversation: AgentConversation) => void;
  readonly publishModels: (conversationId: string, models: readonly CodexModelInfo[]) => void;
  /** The application's version, told to the server when a conversation starts. */
  readonly clientVersion: string;
}

/**
 * The Codex conversations of all tabs, by conversation id. After every transition it keeps the new state,
 * writes the lines to the server in order and publishes the conversation record, and the model list when
 * a new one came.
 */
export class CodexClientTable {
  private readonly states = new Map<string, CodexClientState>();

  constructor(private readonly options: CodexClientTableOptions) {}

  owns(id: string): boolean {
    return this.states.has(id);
  }

  phase(id: string): CodexPhase | null {
    return this.states.get(id)?.phase ?? null;
  }

  begin(id: string, documentId: string | null, model: string | null): void {
    this.apply(id, this.stateOrNew(id), (state) =>
      CodexClient.begin(state, documentId, model, this.options.clientVersion),
    );
  }

  eager(id: string, documentId: string | null): void {
    this.apply(id, this.stateOrNew(id), (state) => CodexClient.eager(state, documentId, this.options.clientVersion));
  }

  user(id: string, text: string, choice: CodexChoice | null, attachments: readonly ImageAttachment[]): void {
    this.apply(id, this.stateOrNew(id), (state) => CodexClient.user(state, text, choice, attachments));
  }

  interrupt(id: string): void {
    this.applyToExisting(id, (state) => CodexClient.interrupt(state));
  }

  /** Hands a line of the conversation's process to its client; false when the id has no Codex conversation. */
  line(id: string, text: string): boolean {
    return this.applyToExisting(id, (state) => CodexClient.line(state, text));
  }

  exit(id: string): void {
    this.applyToExisting(id, (state) => CodexClient.exit(state));
  }

  error(id: string, text: string): void {
    this.applyToExisting(id, (state) => CodexClient.error(state, text));
  }

  /** Shows a text in the conversation as a notice; nothing else changes. */
  notice(id: string, text: string): void {
    this.applyToExisting(id, (state) => ({ state: { ...state, conv: withNotice(state.conv, text) }, lines: [] }));
  }

  drop(id: string): void {
    this.states.delete(id);
  }

  private stateOrNew(id: string): CodexClientState {
    return this.states.get(id) ?? newCodexClientState();
  }

  private applyToExisting(id: string, transition: (state: CodexClientState) => CodexTransition): boolean {
    const state = this.states.get(id);
    if (state === undefined) return false;
    this.apply(id, state, transition);
    return true;
  }

  private apply(id: string, state: CodexClientState, transition: (state: CodexClientState) => CodexTransition): void {
    const next = transition(state);
    const previousModels = this.states.get(id)?.models ?? null;
    this.states.set(id, next.state);
    for (const line of next.lines) this.options.writeLine(id, line);
    this.options.publish(id, next.state.conv);
    if (next.state.models !== null && next.state.models !== previousModels) {
      this.options.publishModels(id, next.state.models);
    }
  }
}
