import type { ImageAttachment } from './imageAttachment';

// The conversation record the agent panel shows for one tab. Records are immutable: every operation
// returns a new record, or the very same one when nothing changed, so the panel can compare by identity.

export interface ToolCall {
  readonly id: string;
  readonly name: string;
  /** A short summary of the call's input; may be empty. */
  readonly input: string;
  readonly status: 'running' | 'ok' | 'error';
  readonly error?: string;
}

export type ChatItem =
  | { readonly kind: 'user'; readonly text: string; readonly attachments?: readonly ImageAttachment[] }
  | { readonly kind: 'assistant'; readonly id: string | null; readonly text: string }
  | { readonly kind: 'tool'; readonly call: ToolCall }
  | { readonly kind: 'notice'; readonly text: string };

export interface AgentConversation {
  readonly items: readonly ChatItem[];
  /** A request is being answered; the panel locks its input meanwhile. */
  readonly running: boolean;
  /** A process has been started for this conversation. */
  readonly started: boolean;
  readonly costUsd: number | null;
  readonly model: string | null;
  readonly effort: string | null;
}

export function newAgentConversation(): AgentConversation {
  return { items: [], running: false, started: false, costUsd: null, model: null, effort: null };
}

export function withUserMessage(
  conversation: AgentConversation,
  text: string,
  attachments: readonly ImageAttachment[],
): AgentConversation {
  const item: ChatItem =
    attachments.length > 0 ? { kind: 'user', text, attachments: [...attachments] } : { kind: 'user', text };
  return { ...conversation, items: [...conversation.items, item], running: true };
}

export function markStarted(conversation: AgentConversation): AgentConversation {
  return conversation.started ? conversation : { ...conversation, started: true };
}

export function markStopped(conversation: AgentConversation): AgentConversation {
  return conversation.running ? { ...conversation, running: false } : conversation;
}

export function markExited(conversation: AgentConversation): AgentConversation {
  return conversation.running || conversation.started
    ? { ...conversation, running: false, started: false }
    : conversation;
}

/** Shows the failure as a notice and leaves the conversation ready to start a new process. */
export function markFailed(conversation: AgentConversation, text: string): AgentConversation {
  return { ...withNotice(conversation, text), running: false, started: false };
}

export function withNotice(conversation: AgentConversation, text: string): AgentConversation {
  return { ...conversation, items: [...conversation.items, { kind: 'notice', text }] };
}
