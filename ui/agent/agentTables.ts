import type { AgentConversation } from './agentConversation';
import type { AgentEngine } from './agentStatus';
import type { CodexModelInfo } from './codexModelInfo';

/** What the conversations hook keeps per tab, each table keyed by tab id. */
export interface AgentTables {
  readonly conversations: Readonly<Record<string, AgentConversation>>;
  readonly engines: Readonly<Record<string, AgentEngine>>;
  readonly models: Readonly<Record<string, string>>;
  readonly efforts: Readonly<Record<string, string>>;
  readonly codexModels: Readonly<Record<string, readonly CodexModelInfo[]>>;
}

export const emptyAgentTables: AgentTables = { conversations: {}, engines: {}, models: {}, efforts: {}, codexModels: {} };

export function withEntry<Value>(
  table: Readonly<Record<string, Value>>,
  key: string,
  value: Value,
): Readonly<Record<string, Value>> {
  return table[key] === value ? table : { ...table, [key]: value };
}

export function withoutEntry<Value>(table: Readonly<Record<string, Value>>, key: string): Readonly<Record<string, Value>> {
  if (!(key in table)) return table;
  const { [key]: _gone, ...rest } = table;
  return rest;
}

/** The tables with every entry of one tab taken out. */
export function withoutTab(tables: AgentTables, tabId: string): AgentTables {
  return {
    conversations: withoutEntry(tables.conversations, tabId),
    engines: withoutEntry(tables.engines, tabId),
    models: withoutEntry(tables.models, tabId),
    efforts: withoutEntry(tables.efforts, tabId),
    codexModels: withoutEntry(tables.codexModels, tabId),
  };
}

/** Every tab id any table has an entry for. */
export function tabIdsIn(tables: AgentTables): Set<string> {
  return new Set([
    ...Object.keys(tables.conversations),
    ...Object.keys(tables.engines),
    ...Object.keys(tables.models),
    ...Object.keys(tables.efforts),
    ...Object.keys(tables.codexModels),
  ]);
}
