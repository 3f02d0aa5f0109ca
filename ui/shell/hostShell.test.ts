import { describe, expect, it } from 'vitest';
import { HOST_EVENT_ENTRY, createHostShell, findHostHandler, type HostMessageHandler } from './hostShell';

function fakeWebView(answer: (cmd: string, args: Record<string, unknown>) => Promise<string>) {
  const posted: unknown[] = [];
  const handler: HostMessageHandler = {
    postMessage(message) {
      posted.push(message);
      return answer(message.cmd, message.args);
    },
  };
  const scope: Record<string, unknown> = { webkit: { messageHandlers: { ulo: handler } } };
  return { scope, posted };
}

describe('host shell', () => {
  it('posts {cmd, args} and resolves with the parsed reply, keeping its key order', async () => {
    const { scope, posted } = fakeWebView(async () => '{"files":[],"recipes":[],"kind":null}');
    const port = createHostShell(findHostHandler(scope)!, scope);
    const reply = await port.invoke('batch_args', { a: 1 });
    expect(Object.keys(reply as object)).toEqual(['files', 'recipes', 'kind']);
    await port.invoke('batch_args');
    expect(posted).toEqual([
      { cmd: 'batch_args', args: { a: 1 } },
      { cmd: 'batch_args', args: {} },
    ]);
  });

  it('rejects with the plain message, not the Error the web view wraps it in', async () => {
    const { scope } = fakeWebView(async (cmd) => {
      throw new Error(`Command ${cmd} not found`);
    });
    const port = createHostShell(findHostHandler(scope)!, scope);
    const reason = await port.invoke('Take_pending_open_files').catch((e: unknown) => e);
    expect(reason).toBe('Command Take_pending_open_files not found');
  });

  it('delivers host events through the global entry until unlistened', () => {
    const { scope } = fakeWebView(async () => 'null');
    const port = createHostShell(findHostHandler(scope)!, scope);
    const seen: unknown[] = [];
    const unlisten = port.listen('ulo://open-files', (p) => seen.push(p));
    const emit = scope[HOST_EVENT_ENTRY] as (e: string, p: unknown) => void;
    emit('ulo://open-files', ['/a.ulo']);
    emit('agent:line', { line: 'x' });
    unlisten();
    emit('ulo://open-files', ['/b.ulo']);
    expect(seen).toEqual([['/a.ulo']]);
  });

  it('tells the host when the page starts and stops listening to agent requests', async () => {
    const { scope, posted } = fakeWebView(async () => 'null');
    const port = createHostShell(findHostHandler(scope)!, scope);
    const unlisten = port.listen('mcp:request', () => {});
    port.listen('agent:line', () => {});
    unlisten();
    await Promise.resolve();
    expect(posted).toEqual([
      { cmd: 'mcp_listening', args: { listening: true } },
      { cmd: 'mcp_listening', args: { listening: false } },
    ]);
  });

  it('finds no handler outside the application', () => {
    expect(findHostHandler({})).toBeUndefined();
    expect(findHostHandler({ webkit: {} })).toBeUndefined();
  });
});
