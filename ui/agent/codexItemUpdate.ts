import { fieldsOf, isRecord } from '../core/raster/uncheckedFields';
import type { AgentConversation, ChatItem, ToolCall } from './agentConversation';
import { summarizeToolInput } from './summarizeToolInput';
import { toolServerName } from './toolServerName';

// How the app server's items (agent messages and tool calls) show in the conversation record.

/** Applies an item the server started or completed; items of other types leave the record as it is. */
export function withCodexItem(conversation: AgentConversation, item: unknown, completed: boolean): AgentConversation {
  if (!isRecord(item) || typeof item.id !== 'string') return conversation;
  if (item.type === 'agentMessage') {
    const text = typeof item.text === 'string' ? item.text : '';
    return withAssistantText(conversation, item.id, text, completed);
  }
  if (item.type === 'mcpToolCall') return withToolCall(conversation, toolCallOf(item.id, item, completed));
  return conversation;
}

/** Streams a piece of an agent message into the assistant item of that id, creating it when missing. */
export function withAgentMessageDelta(conversation: AgentConversation, itemId: string, delta: string): AgentConversation {
  if (delta === '') return conversation;
  const index = assistantIndex(conversation, itemId);
  if (index < 0) return withItem(conversation, { kind: 'assistant', id: itemId, text: delta });
  const item = conversation.items[index];
  return item.kind === 'assistant' ? replaced(conversation, index, { ...item, text: item.text + delta }) : conversation;
}

function withAssistantText(conversation: AgentConversation, id: string, text: string, completed: boolean): AgentConversation {
  const index = assistantIndex(conversation, id);
  if (index < 0) return withItem(conversation, { kind: 'assistant', id, text });
  const item = conversation.items[index];
  // A started item usually carries no text yet: keep what the deltas streamed in. The completed item's
  // text is the final word, even when empty.
  if (item.kind !== 'assistant' || (!completed && text === '') || item.text === text) return conversation;
  return replaced(conversation, index, { ...item, text });
}

function toolCallOf(id: string, item: Record<string, unknown>, completed: boolean): ToolCall {
  const server = typeof item.server === 'string' ? item.server : '';
  const tool = typeof item.tool === 'string' ? item.tool : '';
  const status = !completed ? 'running' : item.status === 'failed' ? 'error' : 'ok';
  const error = fieldsOf(item.error).message;
  return {
    id,
    name: server === toolServerName || server === '' ? tool : `${server}/${tool}`,
    input: summarizeToolInput(item.arguments),
    status,
    ...(typeof error === 'string' ? { error } : {}),
  };
}

function withToolCall(conversation: AgentConversation, call: ToolCall): AgentConversation {
  const index = conversation.items.findIndex((item) => item.kind === 'tool' && item.call.id === call.id);
  if (index < 0) return withItem(conversation, { kind: 'tool', call });
  const item = conversation.items[index];
  if (item.kind === 'tool' && sameToolCall(item.call, call)) return conversation;
  return replaced(conversation, index, { kind: 'tool', call });
}

function sameToolCall(a: ToolCall, b: ToolCall): boolean {
  return a.name === b.name && a.input === b.input && a.status === b.status && a.error === b.error;
}

function assistantIndex(conversation: AgentConversation, id: string): number {
  return conversation.items.findIndex((item) => item.kind === 'assistant' && item.id === id);
}

function withItem(conversation: AgentConversation, item: ChatItem): AgentConversation {
  return { ...conversation, items: [...conversation.items, item] };
}

function replaced(conversation: AgentConversation, index: number, item: ChatItem): AgentConversation {
  return { ...conversation, items: conversation.items.map((old, at) => (at === index ? item : old)) };
}
