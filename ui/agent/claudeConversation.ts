import { fieldsOf, isRecord } from '../core/raster/uncheckedFields';
import type { AgentConversation, ChatItem, ToolCall } from './agentConversation';
import { parseJsonObject } from './parseJsonObject';
import { summarizeToolInput } from './summarizeToolInput';

/**
 * Folds one line of Claude Code's stream-JSON output into the conversation record. Lines that change
 * nothing (not JSON, unknown types, empty messages) give back the very same record.
 */
export function ClaudeConversation(conversation: AgentConversation, line: string): AgentConversation {
  const event = parseJsonObject(line);
  if (event === null) return conversation;
  switch (event.type) {
    case 'assistant':
      return withAssistantMessage(conversation, event.message);
    case 'user':
      return withToolResults(conversation, event.message);
    case 'result':
      return withResult(conversation, event.total_cost_usd);
    case 'system':
      return event.subtype === 'init' && typeof event.model === 'string' && event.model !== conversation.model
        ? { ...conversation, model: event.model }
        : conversation;
    default:
      return conversation;
  }
}

function contentEntries(message: unknown): Record<string, unknown>[] {
  const content = fieldsOf(message).content;
  return Array.isArray(content) ? content.filter(isRecord) : [];
}

// Claude Code repeats a message with the same id as its text grows, so a text under the id of the last
// assistant item replaces that item's text; a tool call in between starts a new item for later text.
function withAssistantMessage(conversation: AgentConversation, message: unknown): AgentConversation {
  const messageId = fieldsOf(message).id;
  const id = typeof messageId === 'string' ? messageId : null;
  const items = [...conversation.items];
  let changed = false;
  for (const entry of contentEntries(message)) {
    if (entry.type === 'text' && typeof entry.text === 'string') {
      const last = items.at(-1);
      if (last?.kind === 'assistant' && id !== null && last.id === id) {
        if (last.text !== entry.text) {
          items[items.length - 1] = { ...last, text: entry.text };
          changed = true;
        }
      } else {
        items.push({ kind: 'assistant', id, text: entry.text });
        changed = true;
      }
    } else if (entry.type === 'tool_use' && typeof entry.id === 'string' && typeof entry.name === 'string') {
      const call: ToolCall = {
        id: entry.id,
        name: entry.name,
        input: summarizeToolInput(entry.input),
        status: 'running',
      };
      items.push({ kind: 'tool', call });
      changed = true;
    }
  }
  return changed ? { ...conversation, items } : conversation;
}

function withToolResults(conversation: AgentConversation, message: unknown): AgentConversation {
  let items = conversation.items;
  for (const entry of contentEntries(message)) {
    if (entry.type !== 'tool_result' || typeof entry.tool_use_id !== 'string') continue;
    const callId = entry.tool_use_id;
    const status = entry.is_error === true ? 'error' : 'ok';
    // A result settles a call once: a second result for the same call leaves it as it is.
    if (!items.some((item) => isRunningCall(item, callId))) continue;
    items = items.map((item) =>
      isRunningCall(item, callId) && item.kind === 'tool' ? { kind: 'tool', call: { ...item.call, status } } : item,
    );
  }
  return items === conversation.items ? conversation : { ...conversation, items };
}

function isRunningCall(item: ChatItem, callId: string): boolean {
  return item.kind === 'tool' && item.call.id === callId && item.call.status === 'running';
}

function withResult(conversation: AgentConversation, totalCost: unknown): AgentConversation {
  const costUsd = typeof totalCost === 'number' ? totalCost : conversation.costUsd;
  return costUsd === conversation.costUsd && !conversation.running
    ? conversation
    : { ...conversation, costUsd, running: false };
}
