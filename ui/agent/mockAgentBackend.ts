import type { AgentBackend, AgentEventHandlers, AgentStartRequest } from './agentBackend';
import { FakeCodexAppServer } from './fixtures/fakeCodexAppServer';
import { parseJsonObject } from './parseJsonObject';

/** The canned situations the stand-in plays, chosen by the page address's `agentMock`. */
export const mockAgentModes = ['ok', 'apikey', 'nocli', 'nologin', 'codexNocli', 'codexNologin'] as const;
export type MockAgentMode = (typeof mockAgentModes)[number];

const cli = { version: '2.1.348' };
const missing = { cli: null, auth: null };

function statusIn(mode: MockAgentMode): unknown {
  const claudeAuth =
    mode === 'apikey'
      ? { loggedIn: true, authMethod: 'api_key', subscriptionType: null }
      : { loggedIn: mode !== 'nologin', authMethod: 'claude.ai', subscriptionType: 'max' };
  const codexAuth = { loggedIn: mode !== 'codexNologin', method: mode === 'apikey' ? 'api-key' : 'chatgpt' };
  return {
    claude: mode === 'nocli' ? missing : { cli, auth: claudeAuth },
    codex: mode === 'codexNocli' ? missing : { cli: { version: '0.177.3' }, auth: codexAuth },
  };
}

const lineGapMs = 40;
export const holdRequest = 'hold';
/** "stream N": a reply streamed in N pieces, one every `streamGapMs`, as fast as a busy program sends them. */
export const streamRequest = 'stream';
const streamGapMs = 2;

const codexModels = [
  {
    id: 'gpt-5.1-codex',
    displayName: 'GPT-5.1 Codex',
    description: 'Tuned for coding',
    isDefault: true,
    defaultReasoningEffort: 'medium',
    supportedReasoningEfforts: [{ reasoningEffort: 'low' }, { reasoningEffort: 'medium' }, { reasoningEffort: 'high' }],
  },
];

/** Claude Code repeats the message under one id as its text grows: one line per piece. */
function claudeStreamLines(pieces: number, turn: number): string[] {
  const id = `msg_${turn}`;
  const lines: string[] = [];
  let text = '';
  for (let piece = 0; piece < pieces; piece++) {
    text += `word${piece} `;
    lines.push(JSON.stringify({ type: 'assistant', message: { id, content: [{ type: 'text', text }] } }));
  }
  lines.push(JSON.stringify({ type: 'result', subtype: 'success', total_cost_usd: 0 }));
  return lines;
}

function claudeReplyLines(text: string, turn: number, apiKey: boolean): string[] {
  const messageId = `msg_${turn}`;
  const toolId = `toolu_${turn}`;
  const reply = `Done: ${text}`;
  return [
    { type: 'system', subtype: 'init', model: 'claude-sonnet-5' },
    { type: 'assistant', message: { id: messageId, content: [{ type: 'text', text: 'Looking at the document' }] } },
    {
      type: 'assistant',
      message: {
        id: messageId,
        content: [{ type: 'tool_use', id: toolId, name: 'mcp__uloeditor__ulo_describe', input: { detail: 'summary' } }],
      },
    },
    { type: 'user', message: { content: [{ type: 'tool_result', tool_use_id: toolId, content: 'ok' }] } },
    { type: 'assistant', message: { id: `${messageId}_b`, content: [{ type: 'text', text: reply }] } },
    { type: 'result', subtype: 'success', total_cost_usd: apiKey ? 0.0123 : 0 },
  ].map((line) => JSON.stringify(line));
}

/**
 * A scripted stand-in for both agent programs, for a plain browser and for tests: canned statuses,
 * and replies that arrive line by line as the programs would send them. Nothing is edited.
 */
export class MockAgentBackend implements AgentBackend {
  private readonly listeners = new Set<AgentEventHandlers>();
  private readonly codexServers = new Map<string, FakeCodexAppServer>();
  private readonly timers = new Map<string, ReturnType<typeof setTimeout>[]>();
  private turns = 0;

  constructor(private readonly mode: MockAgentMode) {}

  status(): Promise<unknown> {
    return Promise.resolve(statusIn(this.mode));
  }

  start({ conversationId, engine = 'claude' }: AgentStartRequest): Promise<void> {
    const missingProgram = engine === 'codex' ? this.mode === 'codexNocli' : this.mode === 'nocli';
    if (missingProgram) return Promise.reject(new Error(`${engine} not found`));
    if (engine === 'codex') {
      this.codexServers.set(
        conversationId,
        new FakeCodexAppServer({
          modelPages: [codexModels],
          turn: (threadId, turnId) => [
            { method: 'item/started', params: { threadId, turnId, item: { type: 'agentMessage', id: 'msg', text: '' } } },
            { method: 'item/agentMessage/delta', params: { threadId, turnId, itemId: 'msg', delta: 'Done.' } },
            {
              method: 'item/completed',
              params: { threadId, turnId, item: { type: 'agentMessage', id: 'msg', text: 'Done.' } },
            },
            { method: 'turn/completed', params: { threadId, turn: { id: turnId, items: [], status: 'completed' } } },
          ],
        }),
      );
    }
    return Promise.resolve();
  }

  send({ conversationId, text }: { conversationId: string; text: string }): Promise<void> {
    // A request to hold keeps the reply running until it is stopped.
    if (text.startsWith(holdRequest)) return Promise.resolve();
    this.turns += 1;
    const streamed = new RegExp(`^${streamRequest} (\\d+)$`).exec(text);
    if (streamed !== null) {
      this.emit(conversationId, claudeStreamLines(Number(streamed[1]), this.turns), streamGapMs);
      return Promise.resolve();
    }
    this.emit(conversationId, claudeReplyLines(text, this.turns, this.mode === 'apikey'));
    return Promise.resolve();
  }

  sendRaw({ conversationId, line }: { conversationId: string; line: string }): Promise<void> {
    const server = this.codexServers.get(conversationId);
    if (server !== undefined) {
      server.receive(line);
      this.emit(conversationId, server.takeLines());
      return Promise.resolve();
    }
    const content = parseJsonObject(line)?.message;
    const parts = typeof content === 'object' && content !== null ? (content as { content?: unknown }).content : [];
    const text = Array.isArray(parts) ? parts.find((part: { type?: unknown }) => part.type === 'text')?.text : '';
    return this.send({ conversationId, text: typeof text === 'string' ? text : '' });
  }

  stop({ conversationId }: { conversationId: string }): Promise<void> {
    this.cancel(conversationId);
    this.emit(conversationId, [JSON.stringify({ type: 'result', subtype: 'error_during_execution' })]);
    return Promise.resolve();
  }

  kill({ conversationId }: { conversationId: string }): Promise<void> {
    this.cancel(conversationId);
    this.codexServers.delete(conversationId);
    for (const listener of this.listeners) listener.onExit(conversationId, null);
    return Promise.resolve();
  }

  subscribe(handlers: AgentEventHandlers): () => void {
    this.listeners.add(handlers);
    return () => this.listeners.delete(handlers);
  }

  private emit(conversationId: string, lines: readonly string[], gapMs = lineGapMs): void {
    const timers = this.timers.get(conversationId) ?? [];
    const start = timers.length;
    lines.forEach((line, index) => {
      timers.push(
        setTimeout(
          () => {
            for (const listener of this.listeners) listener.onLine(conversationId, line);
          },
          (start + index + 1) * gapMs,
        ),
      );
    });
    this.timers.set(conversationId, timers);
  }

  private cancel(conversationId: string): void {
    for (const timer of this.timers.get(conversationId) ?? []) clearTimeout(timer);
    this.timers.delete(conversationId);
  }
}
