import { describe, expect, it } from 'vitest';
import type { ShellPort } from '../shell';
import { newAgentConversation, type AgentConversation } from './agentConversation';
import { hostAgentBackend } from './agentBackend';
import { availabilityOf, claudeStatusOf, codexStatusOf, pathOverride } from './agentStatus';
import { agentStatusLine } from './agentStatusLine';
import { toolChipName } from './AgentMessageList';
import { admitAttachmentFiles, attachmentFromDataUrl } from './attachmentIntake';

const png = (size = 100) => ({ type: 'image/png', size });

describe('attachments a message takes', () => {
  it.each([
    ['five PNGs', [png(), png(), png(), png(), png()], 0, 4, 'agent.attachLimit'],
    ['a 6 MB PNG', [png(6_000_000)], 0, 0, 'agent.attachTooLarge'],
    ['exactly 5 MiB', [png(5 * 1024 * 1024)], 0, 1, null],
    ['a BMP', [{ type: 'image/bmp', size: 10 }], 0, 0, 'agent.attachUnsupported'],
    ['a mix names the last refusal', [png(6_000_000), png(), { type: 'text/plain', size: 1 }], 0, 1, 'agent.attachUnsupported'],
    ['two more with three waiting', [png(), png()], 3, 1, 'agent.attachLimit'],
    ['all four types', ['image/png', 'image/jpeg', 'image/webp', 'image/gif'].map((type) => ({ type, size: 1 })), 0, 4, null],
  ] as const)('%s', (_name, files, pending, accepted, note) => {
    const result = admitAttachmentFiles(files, pending);
    expect(result.accepted).toHaveLength(accepted);
    expect(result.note).toBe(note);
  });

  it('reads data URLs of the four types only', () => {
    expect(attachmentFromDataUrl('data:image/png;base64,iVBO')).toEqual({ mediaType: 'image/png', base64: 'iVBO' });
    expect(attachmentFromDataUrl('data:image/bmp;base64,Qk0=')).toBeNull();
    expect(attachmentFromDataUrl('data:image/png,plain')).toBeNull();
  });
});

describe('engine availability', () => {
  it.each([
    ['no answer yet', null, 'checking', 'checking'],
    ['a failed probe', { cli: null, auth: null }, 'nocli', 'nocli'],
    [
      'both ready',
      { claude: { cli: { version: '2' }, auth: { loggedIn: true } }, codex: { cli: {}, auth: { loggedIn: true } } },
      'ready',
      'ready',
    ],
    ['logged out', { claude: { cli: {}, auth: { loggedIn: false } }, codex: { cli: {}, auth: null } }, 'nologin', 'nologin'],
    ['claude at the top level', { cli: { version: '2' }, auth: { loggedIn: true } }, 'ready', 'nocli'],
  ] as const)('%s', (_name, status, claude, codex) => {
    expect(availabilityOf(status, claudeStatusOf(status))).toBe(claude);
    expect(availabilityOf(status, codexStatusOf(status))).toBe(codex);
  });

  it.each([
    ['', undefined],
    ['   ', undefined],
    [' /opt/claude ', '/opt/claude'],
  ])('the path %j overrides with %j', (path, override) => expect(pathOverride(path)).toBe(override));
});

describe('the status line', () => {
  const conversation = (changes: Partial<AgentConversation>) => ({ ...newAgentConversation(), ...changes });
  it.each([
    [
      'Codex with an API key and an effort',
      { engine: 'codex', auth: null, codexAuth: { loggedIn: true, method: 'api-key' }, conversation: conversation({ effort: 'high' }) },
      'Codex · API · high',
      null,
    ],
    [
      'Codex through ChatGPT with a model',
      { engine: 'codex', auth: null, codexAuth: { loggedIn: true, method: 'chatgpt' }, conversation: conversation({ model: 'GPT-5' }) },
      'Codex · ChatGPT · GPT-5',
      null,
    ],
    [
      'a Max subscription shows no cost',
      {
        engine: 'claude',
        auth: { loggedIn: true, authMethod: 'claude.ai', subscriptionType: 'max' },
        codexAuth: null,
        conversation: conversation({ costUsd: 0.5 }),
      },
      'Claude Code · Max',
      null,
    ],
    [
      'an API key shows the cost',
      {
        engine: 'claude',
        auth: { loggedIn: true, authMethod: 'api_key', subscriptionType: null },
        codexAuth: null,
        conversation: conversation({ costUsd: 0.0123 }),
      },
      'Claude Code · API',
      '$0.01',
    ],
    [
      'logged out says nothing',
      { engine: 'claude', auth: { loggedIn: false }, codexAuth: null, conversation: conversation({}) },
      '',
      null,
    ],
  ] as const)('%s', (_name, input, text, cost) => {
    expect(agentStatusLine(input)).toEqual({ text, cost });
  });

  it.each([
    ['mcp__uloeditor__ulo_apply_ops', 'ulo_apply_ops'],
    ['mcp__uloeditor-dev__ulo_describe', 'ulo_describe'],
    ['Bash', 'Bash'],
  ])('the chip of %s reads %s', (name, shown) => expect(toolChipName(name)).toBe(shown));
});

describe('the host backend', () => {
  function recordingPort() {
    const calls: [string, unknown][] = [];
    const handlers = new Map<string, (payload: unknown) => void>();
    const port: ShellPort = {
      kind: 'host',
      invoke: (cmd, args) => (calls.push([cmd, args]), Promise.resolve(null)),
      listen: (event, handler) => (handlers.set(event, handler), () => handlers.delete(event)),
    };
    return { port, calls, handlers };
  }

  it('starts each engine with its own path override only', async () => {
    const { port, calls } = recordingPort();
    const backend = hostAgentBackend(port);
    await backend.start({ conversationId: 't', documentId: 't', cliPathOverride: '/c', codexPathOverride: '/x' });
    await backend.start({ conversationId: 'u', documentId: 'u', engine: 'codex', cliPathOverride: '/c', codexPathOverride: '/x' });
    await backend.start({ conversationId: 'v', documentId: 'v', engine: 'codex', cliPathOverride: '/c' });
    expect(calls).toEqual([
      ['agent_start', { conversationId: 't', documentId: 't', engine: 'claude', cliPathOverride: '/c' }],
      ['agent_start', { conversationId: 'u', documentId: 'u', engine: 'codex', cliPathOverride: '/x' }],
      ['agent_start', { conversationId: 'v', documentId: 'v', engine: 'codex' }],
    ]);
  });

  it('hands the events on and stops listening when asked', () => {
    const { port, handlers } = recordingPort();
    const seen: unknown[] = [];
    const unsubscribe = hostAgentBackend(port).subscribe({
      onLine: (...args) => seen.push(['line', ...args]),
      onExit: (...args) => seen.push(['exit', ...args]),
      onError: (...args) => seen.push(['error', ...args]),
    });
    handlers.get('agent:line')?.({ conversationId: 'a', line: '{}' });
    handlers.get('agent:exit')?.({ conversationId: 'a', code: null });
    handlers.get('agent:error')?.({ conversationId: 'a', message: 'gone' });
    expect(seen).toEqual([
      ['line', 'a', '{}'],
      ['exit', 'a', null],
      ['error', 'a', 'gone'],
    ]);
    unsubscribe();
    expect(handlers.size).toBe(0);
  });
});
