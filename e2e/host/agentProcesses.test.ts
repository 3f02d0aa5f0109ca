import { expect, test } from '@playwright/test';
import { chmodSync, readFileSync, writeFileSync } from 'node:fs';
import { join } from 'node:path';
import { endpointOf } from './toolServerEndpoint';
import { scratchFolder } from './uloeditor';
import { WebDriverSession } from './webDriverSession';

interface AgentEvent {
  event: string;
  /** The payload as JSON text, keys in the order the host sent them. */
  payload: string;
}

/** Writes an executable shell script that stands in for an agent program. */
function standIn(body: string): string {
  const path = join(scratchFolder(), 'agent');
  writeFileSync(path, `#!/bin/sh\n${body}`);
  chmodSync(path, 0o755);
  return path;
}

/** Keeps every "agent:*" event the page receives, in order. */
async function recordAgentEvents(editor: WebDriverSession): Promise<void> {
  await editor.run(`
    window.__agentEvents = [];
    const entry = window.__uloShellEmit;
    window.__uloShellEmit = (event, payload) => {
      if (event.startsWith('agent:')) window.__agentEvents.push({ event, payload });
      return entry(event, payload);
    };`);
}

/** The events recorded so far, once `count` of them have arrived or one has the payload `last`. */
function agentEvents(editor: WebDriverSession, count: number, last?: string): Promise<AgentEvent[]> {
  return editor.run<AgentEvent[]>(
    `const arrived = () => window.__agentEvents.length >= args[0] ||
       window.__agentEvents.some((e) => e.payload === args[1]);
     for (let waited = 0; !arrived() && waited < 20000; waited += 20)
       await new Promise((resolve) => setTimeout(resolve, 20));
     return window.__agentEvents;`,
    count,
    last ?? null,
  );
}

/** Whether a process still runs (a zombie has ended). */
function isRunning(pid: number): boolean {
  try {
    return !/^\d+ \(.*\) Z /.test(readFileSync(`/proc/${pid}/stat`, 'utf8'));
  } catch {
    return false;
  }
}

async function until(condition: () => boolean): Promise<boolean> {
  for (let waited = 0; waited < 20_000; waited += 50) {
    if (condition()) return true;
    await new Promise((resolve) => setTimeout(resolve, 50));
  }
  return condition();
}

test.describe('agent processes', () => {
  let editor: WebDriverSession;
  test.beforeEach(async () => {
    editor = await WebDriverSession.start();
    // Agents are pointed at the tool server, so a start waits for it to be bound.
    await endpointOf(editor);
    await recordAgentEvents(editor);
  });
  test.afterEach(async () => {
    await editor?.close();
  });

  test('a failing agent reports the tail of its standard error, then its exit status', async () => {
    const program = standIn('for i in $(seq 1 15); do echo "line $i" >&2; done\nexit 2\n');
    expect(await editor.invoke('agent_start', { conversationId: 'tab-1', cliPathOverride: program })).toEqual({
      ok: null,
    });
    const lines = Array.from({ length: 10 }, (_, i) => `line ${i + 6}`).join('\\n');
    expect(await agentEvents(editor, 2)).toEqual([
      { event: 'agent:error', payload: `{"conversationId":"tab-1","message":"${lines}"}` },
      { event: 'agent:exit', payload: '{"code":2,"conversationId":"tab-1"}' },
    ]);
  });

  test('bad starts and input are refused, and a kill ends the agent once', async () => {
    expect(await editor.invoke('agent_start', { conversationId: 'tab-1', model: 'a/b' })).toEqual({
      error: 'invalid model name',
    });
    expect(await editor.invoke('agent_start', { conversationId: 'tab-1', engine: 'Claude' })).toEqual({
      error: 'unknown engine: Claude',
    });
    expect(await editor.invoke('agent_send', { conversationId: 'tab-7', text: 'hi' })).toEqual({
      error: 'conversation is not running',
    });

    const program = standIn('echo ready\nwhile IFS= read -r line; do printf "%s\\n" "$line"; done\n');
    expect(await editor.invoke('agent_start', { conversationId: 'tab-1', cliPathOverride: program })).toEqual({
      ok: null,
    });
    expect(await editor.invoke('agent_send_raw', { conversationId: 'tab-1', line: '{"type":"ping"}' })).toEqual({
      ok: null,
    });
    expect((await agentEvents(editor, 2)).map((e) => e.payload)).toEqual([
      '{"conversationId":"tab-1","line":"ready"}',
      '{"conversationId":"tab-1","line":"{\\"type\\":\\"ping\\"}"}',
    ]);
    expect(await editor.invoke('agent_kill', { conversationId: 'tab-1' })).toEqual({ ok: null });
    expect(await editor.invoke('agent_kill', { conversationId: 'tab-1' })).toEqual({ ok: null });
    expect(await editor.invoke('agent_send', { conversationId: 'tab-1', text: 'hi' })).toEqual({
      error: 'conversation is not running',
    });
    const events = await agentEvents(editor, 3);
    expect(events.filter((e) => e.event !== 'agent:line')).toEqual([
      { event: 'agent:exit', payload: '{"code":null,"conversationId":"tab-1"}' },
    ]);
  });

  test('agents hold no descriptor of the editor and end with it', async () => {
    const program = standIn(
      'sleep 1000 &\necho "$PPID $$ $!"\nfor fd in /proc/$$/fd/*; do readlink "$fd"; done\necho listed\nwait\n',
    );
    expect(await editor.invoke('agent_start', { conversationId: 'tab-1', cliPathOverride: program })).toEqual({
      ok: null,
    });
    const events = await agentEvents(editor, 1e9, '{"conversationId":"tab-1","line":"listed"}');
    const lines = events.map((e) => (JSON.parse(e.payload) as { line: string }).line);
    expect(lines.at(-1)).toBe('listed');
    const [editorPid, agentPid, sleeperPid] = lines[0].split(' ').map(Number);
    const descriptors = lines.slice(1, -1);
    expect(descriptors.length).toBeGreaterThanOrEqual(3);
    expect(descriptors.filter((target) => target.startsWith('socket:'))).toEqual([]);
    expect([isRunning(agentPid), isRunning(sleeperPid)]).toEqual([true, true]);

    // The editor's own end (as from a polite request to quit) takes its agents with it.
    process.kill(editorPid, 'SIGTERM');
    expect(await until(() => !isRunning(editorPid))).toBe(true);
    expect(await until(() => !isRunning(agentPid) && !isRunning(sleeperPid))).toBe(true);
  });
});
