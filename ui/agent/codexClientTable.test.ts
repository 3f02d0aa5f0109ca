import { describe, expect, it } from 'vitest';
import type { AgentConversation } from './agentConversation';
import { CodexClientTable } from './codexClientTable';
import type { CodexModelInfo } from './codexModelInfo';
import { FakeCodexAppServer, type FakeCodexScript } from './fixtures/fakeCodexAppServer';

const tab = 'tab-1';

function model(id: string, extra: Record<string, unknown> = {}) {
  return {
    id,
    model: id,
    displayName: id.toUpperCase(),
    description: '',
    hidden: false,
    isDefault: false,
    defaultReasoningEffort: 'medium',
    supportedReasoningEfforts: [{ reasoningEffort: 'medium', description: '' }],
    ...extra,
  };
}

function reply(threadId: string, turnId: string, text: string): Record<string, unknown>[] {
  const item = { type: 'agentMessage', id: `msg_${turnId}`, text: '' };
  return [
    { method: 'item/started', params: { item, threadId, turnId, startedAtMs: 1 } },
    { method: 'item/agentMessage/delta', params: { threadId, turnId, itemId: item.id, delta: text } },
    { method: 'item/completed', params: { item: { ...item, text }, threadId, turnId, completedAtMs: 2 } },
    { method: 'turn/completed', params: { threadId, turn: { id: turnId, items: [], status: 'completed' } } },
  ];
}

/** The table wired to a fake server, with everything it publishes kept in order. */
function connect(script: Partial<FakeCodexScript> = {}) {
  const server = new FakeCodexAppServer({
    modelPages: script.modelPages ?? [[model('gpt-5.1-codex')]],
    turn: script.turn ?? ((threadId, turnId) => reply(threadId, turnId, 'Done.')),
  });
  const published: AgentConversation[] = [];
  const publishedModels: (readonly CodexModelInfo[])[] = [];
  const table = new CodexClientTable({
    writeLine: (id, line) => {
      expect(id).toBe(tab);
      server.receive(line);
    },
    publish: (_id, conversation) => published.push(conversation),
    publishModels: (_id, models) => publishedModels.push(models),
    clientVersion: '0.19.0',
  });
  const latest = () => published[published.length - 1];
  /** Hands the server's lines to the client one at a time, until the server has nothing more to say. */
  const pump = (until: (line: string) => boolean = () => false) => {
    for (;;) {
      const lines = server.takeLines();
      if (lines.length === 0) return;
      for (const [index, line] of lines.entries()) {
        if (until(line)) {
          server.putBack(lines.slice(index));
          return;
        }
        expect(table.line(tab, line)).toBe(true);
      }
    }
  };
  return { server, table, published, publishedModels, latest, pump };
}

const methods = (messages: Record<string, unknown>[]) => messages.map((message) => message.method ?? 'answer');

describe('CodexClientTable with a fake app server', () => {
  it('lists the models over two pages ahead of the first message, then runs that message', () => {
    const pages = [
      [model('gpt-5.1-codex', { isDefault: true }), model('secret', { hidden: true })],
      [model('gpt-5.1-codex-mini')],
    ];
    const { server, table, publishedModels, latest, pump } = connect({ modelPages: pages });
    table.eager(tab, tab);
    pump();
    expect(table.phase(tab)).toBe('idle');
    expect(methods(server.received)).toEqual(['initialize', 'initialized', 'model/list', 'model/list']);
    expect(server.received[3].params).toEqual({ cursor: 'page-1' });
    expect(publishedModels.map((models) => models.map((entry) => entry.id))).toEqual([
      ['gpt-5.1-codex'],
      ['gpt-5.1-codex', 'gpt-5.1-codex-mini'],
    ]);

    table.user(tab, 'Draw a tree', { model: 'gpt-5.1-codex-mini', effort: 'medium' }, []);
    expect(latest()).toMatchObject({ running: true, model: 'GPT-5.1-CODEX-MINI', effort: 'medium' });
    pump();
    const threadStart = server.received.find((message) => message.method === 'thread/start');
    expect(threadStart?.params).toMatchObject({
      model: 'gpt-5.1-codex-mini',
      sandbox: 'read-only',
      approvalPolicy: 'untrusted',
    });
    expect(server.received.find((message) => message.method === 'turn/start')?.params).toMatchObject({ effort: 'medium' });
    expect(latest()).toMatchObject({ running: false, started: true });
    expect(latest().items.at(-1)).toEqual({ kind: 'assistant', id: 'msg_turn_1', text: 'Done.' });
    // The model list did not change after its last page, so it was not published again.
    expect(publishedModels).toHaveLength(2);
  });

  it('declines an elicitation from another server and accepts a call to its own tools', () => {
    const elicitation = (serverName: string) =>
      connection.server.request('mcpServer/elicitation/request', {
        serverName,
        threadId: 'thr_1',
        turnId: 'turn_1',
        mode: 'form',
        message: `Allow ${serverName}?`,
        requestedSchema: { type: 'object', properties: {} },
        _meta: { codex_approval_kind: 'mcp_tool_call' },
      });
    const connection = connect({
      turn: (threadId, turnId) => [elicitation('github'), elicitation('uloeditor'), ...reply(threadId, turnId, 'ok')],
    });
    connection.table.user(tab, 'hi', null, []);
    connection.table.begin(tab, tab, null);
    connection.pump();
    const answers = connection.server.answers();
    expect(answers.get(0)?.result).toEqual({ action: 'decline', content: null, _meta: null });
    expect(answers.get(1)?.result).toEqual({ action: 'accept', content: null, _meta: null });
  });

  it('an interrupt before the turn has an id sends nothing; once it has one, the turn is interrupted', () => {
    const { server, table, latest, pump } = connect({ turn: () => [] });
    table.user(tab, 'Recolour every frame', null, []);
    table.begin(tab, tab, null);
    pump((line) => line.includes('"turn"'));
    expect(table.phase(tab)).toBe('ready');
    const sentBefore = server.received.length;

    table.interrupt(tab);
    expect(server.received).toHaveLength(sentBefore);
    expect(latest().running).toBe(false);

    // The turn goes on and reports itself started; now it can be interrupted by name.
    pump();
    expect(latest().running).toBe(true);
    table.interrupt(tab);
    expect(server.received.at(-1)).toMatchObject({
      method: 'turn/interrupt',
      params: { threadId: 'thr_1', turnId: 'turn_1' },
    });
    expect(latest().running).toBe(false);
    pump();
    expect(latest().running).toBe(false);
  });

  it('takes the lines that come after a kill without changing the conversation, and starts afresh', () => {
    const { server, table, published, latest, pump } = connect();
    table.eager(tab, tab);
    pump();
    table.user(tab, 'hi', null, []);
    pump((line) => line.includes('turn/started'));
    table.exit(tab);
    const killed = latest();
    expect(killed).toMatchObject({ running: false, started: false });
    expect(table.phase(tab)).toBe('boot');

    const sentBefore = server.received.length;
    const late = server.takeLines();
    expect(late.length).toBeGreaterThan(2);
    const approval = { itemId: 'cmd_1', threadId: 'thr_1', turnId: 'turn_1', startedAtMs: 1 };
    late.push(JSON.stringify(server.request('item/commandExecution/requestApproval', approval)));
    for (const line of late) expect(table.line(tab, line)).toBe(true);
    expect(latest()).toBe(killed);
    expect(server.received).toHaveLength(sentBefore);

    // The next message starts a new process: a new handshake and thread, and no second model listing.
    const publishedBefore = published.length;
    table.user(tab, 'again', null, []);
    table.begin(tab, tab, null);
    expect(published.length).toBeGreaterThan(publishedBefore);
    expect(server.received.slice(sentBefore)).toMatchObject([{ id: 1, method: 'initialize' }]);
    pump();
    expect(methods(server.received.slice(sentBefore))).toEqual([
      'initialize',
      'initialized',
      'thread/start',
      'turn/start',
    ]);
    expect(latest()).toMatchObject({ running: false, started: true });
  });
});

describe('CodexClientTable bookkeeping', () => {
  it('ignores ids it does not own and forgets dropped ones', () => {
    const { table, published } = connect();
    expect(table.line('other', '{"method":"turn/started","params":{}}')).toBe(false);
    table.interrupt('other');
    table.exit('other');
    table.error('other', 'x');
    expect(published).toEqual([]);
    expect(table.owns('other')).toBe(false);
    expect(table.phase('other')).toBeNull();

    table.user(tab, 'hi', null, []);
    expect(table.owns(tab)).toBe(true);
    expect(table.phase(tab)).toBe('boot');
    table.drop(tab);
    expect(table.owns(tab)).toBe(false);
    expect(table.line(tab, '{}')).toBe(false);
  });

  it('publishes the record after every transition, even one that changed nothing', () => {
    const { table, published } = connect();
    table.user(tab, 'hi', null, []);
    table.error(tab, 'codex CLI not found');
    table.line(tab, 'not json');
    expect(published).toHaveLength(3);
    expect(published[2]).toBe(published[1]);
    expect(published[1].items.at(-1)).toEqual({ kind: 'notice', text: 'codex CLI not found' });
  });
});
