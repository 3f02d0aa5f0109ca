import { afterEach, describe, expect, it, vi } from 'vitest';
import { framesDocument } from '../io/exportFixtures';
import { setShellPort } from '../shell';
import { createBrowserShell } from '../shell/browserShell';
import { agentRequestEvent, listenForAgentRequests } from './agentRequestListener';
import { agentWindow } from './agentToolFixtures';

const red = '#c81e28';

/** The answers the page sent back through `mcp_respond` once every job has settled, by id. */
async function answers(window: ReturnType<typeof agentWindow>) {
  await vi.waitFor(() => expect(window.shell.calls.some((call) => call.cmd === 'mcp_respond')).toBe(true));
  await new Promise((resolve) => setTimeout(resolve, 0));
  const sent = window.shell.calls.filter((call) => call.cmd === 'mcp_respond').map((call) => call.args);
  // Jobs finish in any order; the host matches answers by id.
  return sent.sort((a, b) => Number(a.id) - Number(b.id));
}

afterEach(() => vi.restoreAllMocks());

describe('the agent request listener', () => {
  it('answers each request with its own id, and applies an edit before the event handler returns', async () => {
    const window = agentWindow(framesDocument(1));
    window.shell.reply('mcp_respond', { result: null });
    const unlisten = listenForAgentRequests(() => window.context)!;
    const op = { op: 'drawPixels', layerId: 'paint', pixels: [{ x: 1, y: 1, color: red }] };
    window.shell.emit(agentRequestEvent, { id: 7, method: 'applyOp', params: { op } });
    // Nothing has been awaited yet: the edit is in the document already, and its answer on its way.
    expect(window.history.doc.agent?.ops).toBe(1);
    expect(window.shell.calls.filter((call) => call.cmd === 'mcp_respond').map((call) => call.args.id)).toEqual([7]);
    window.shell.emit(agentRequestEvent, { id: 8, method: 'nope', params: {} });
    window.shell.emit(agentRequestEvent, { id: 9, method: 'callTool', params: { name: 'ulo_undo' } });
    expect(await answers(window)).toEqual([
      { id: 7, response: { ok: true, result: { ok: true, changed: 1 } } },
      { id: 8, response: { ok: false, error: 'unknown method: nope' } },
      { id: 9, response: { ok: true, result: { content: [{ type: 'text', text: '{"undone":true}' }] } } },
    ]);
    unlisten();
    expect(window.shell.listening(agentRequestEvent)).toBe(false);
  });

  it('drops a request that reached the page after the host stopped waiting for it', async () => {
    const window = agentWindow(framesDocument(1));
    window.shell.reply('mcp_respond', { result: null });
    listenForAgentRequests(() => window.context);
    const op = { op: 'drawPixels', layerId: 'paint', pixels: [{ x: 1, y: 1, color: red }] };
    window.shell.emit(agentRequestEvent, { id: 1, method: 'applyOp', params: { op }, startBy: Date.now() - 1 });
    window.shell.emit(agentRequestEvent, { id: 2, method: 'callTool', params: { name: 'ulo_undo' }, startBy: Date.now() - 1 });
    // One that is still in time runs, so the listener is known to be working.
    window.shell.emit(agentRequestEvent, { id: 3, method: 'applyOp', params: { op }, startBy: Date.now() + 60_000 });
    expect((await answers(window)).map((answer) => answer.id)).toEqual([3]);
    expect(window.history.doc.agent?.ops).toBe(1);
    expect(window.shell.calls.some((call) => call.cmd === 'mcp_started')).toBe(false);
  });

  it('tells the host when a request that takes a while has begun, with the bytes a save writes', async () => {
    const window = agentWindow(framesDocument(3, 16, 8));
    window.shell.reply('mcp_respond', { result: null });
    window.shell.reply('mcp_started', { result: null });
    window.tabs.markSaved(window.tabs.activeTabId, '/work/a.ulo', window.history.revision);
    listenForAgentRequests(() => window.context);
    const startBy = Date.now() + 60_000;
    window.shell.emit(agentRequestEvent, { id: 4, method: 'callTool', params: { name: 'ulo_save_document' }, startBy });
    // Reported before anything was awaited, so before the host's wait for it can end.
    expect(window.shell.calls.filter((call) => call.cmd === 'mcp_started').map((call) => call.args)).toEqual([{ id: 4, workBytes: 3 * 16 * 8 }]);
    window.shell.emit(agentRequestEvent, { id: 5, method: 'saveDocument', params: { documentId: 'nope' }, startBy });
    window.shell.emit(agentRequestEvent, { id: 6, method: 'openDocument', params: { path: '/work/b.ulo' }, startBy });
    // An answer that is ready at once needs no word that it began.
    window.shell.emit(agentRequestEvent, { id: 7, method: 'listTools', params: {}, startBy });
    await answers(window);
    await vi.waitFor(() => expect(window.shell.calls.filter((call) => call.cmd === 'mcp_respond')).toHaveLength(4));
    expect(window.shell.calls.filter((call) => call.cmd === 'mcp_started').map((call) => call.args)).toEqual([
      { id: 4, workBytes: 3 * 16 * 8 },
      { id: 6, workBytes: 0 },
    ]);
  });

  it('logs an answer the host refused and installs nothing in a plain browser', async () => {
    const window = agentWindow(framesDocument(1));
    const logged = vi.spyOn(console, 'error').mockImplementation(() => undefined);
    listenForAgentRequests(() => window.context);
    window.shell.emit(agentRequestEvent, { id: 1, method: 'listTools' });
    await vi.waitFor(() => expect(logged).toHaveBeenCalledWith('mcp bridge: answering a request failed:', 'Command mcp_respond not found'));
    setShellPort(createBrowserShell());
    expect(listenForAgentRequests(() => window.context)).toBeNull();
  });
});
