import type { AgentConversation } from './agentConversation';
import type { AgentEngine } from './agentStatus';
import { modelDisplayName } from './modelDisplayName';

/** The `authMethod` Claude Code reports for a login with a Claude subscription rather than an API key. */
export const claudeSubscriptionMethod = 'claude.ai';

export interface AgentStatusLineInput {
  readonly engine: AgentEngine;
  readonly auth: Readonly<Record<string, unknown>> | null;
  readonly codexAuth: Readonly<Record<string, unknown>> | null;
  readonly conversation: AgentConversation;
}

/** The line under the messages naming the engine, its login and the conversation's model; empty until logged in. */
export function agentStatusLine({ engine, auth, codexAuth, conversation }: AgentStatusLineInput): {
  text: string;
  cost: string | null;
} {
  const parts: string[] = [];
  if (engine === 'codex') {
    if (codexAuth?.loggedIn !== true) return { text: '', cost: null };
    parts.push(codexAuth.method === 'api-key' ? 'Codex · API' : 'Codex · ChatGPT');
    if (conversation.model !== null) parts.push(conversation.model);
    if (conversation.effort !== null) parts.push(conversation.effort);
    return { text: parts.join(' · '), cost: null };
  }
  if (auth?.loggedIn !== true) return { text: '', cost: null };
  const { subscriptionType, authMethod } = auth;
  const paysByUse = authMethod !== null && authMethod !== undefined && authMethod !== claudeSubscriptionMethod;
  let plan: string | null = null;
  if (typeof subscriptionType === 'string' && subscriptionType !== '') {
    plan = subscriptionType[0].toUpperCase() + subscriptionType.slice(1);
  } else if (paysByUse) {
    plan = 'API';
  }
  parts.push(plan === null ? 'Claude Code' : `Claude Code · ${plan}`);
  if (conversation.model !== null) parts.push(modelDisplayName(conversation.model));
  const cost = paysByUse && conversation.costUsd !== null ? `$${conversation.costUsd.toFixed(2)}` : null;
  return { text: parts.join(' · '), cost };
}
