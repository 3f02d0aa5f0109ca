import { expect, test } from '@playwright/test';
import { execFileSync } from 'node:child_process';
import { existsSync, mkdtempSync, readdirSync, readFileSync, writeFileSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join, resolve } from 'node:path';
import { createDocument } from '../../ui/core/document/createDocument';
import { toDocumentFile } from '../../ui/core/document/toDocumentFile';
import { BridgeClient } from './bridgeClient';
import type { Discovery } from './bridgeDiscovery';
import { postRpc } from './rawHttp';
import { runEditor, scratchFolder, startWindowedEditor } from './uloeditor';
import { childProcesses, editorWindowId } from './webDriverSession';

/*
 * The editor started and ended under AddressSanitizer (the host built with it in build-asan/): at
 * the end of every run no report may have been written. Leaks are not looked for: the toolkit keeps
 * its own objects to the end by design.
 */
const checkedBinary = resolve(import.meta.dirname, '../../build-asan/uloeditor');

/** A folder for the reports of one run and the environment that sends them there. */
function memoryChecked(): { folder: string; env: NodeJS.ProcessEnv } {
  const folder = mkdtempSync(join(tmpdir(), 'ulo-asan-'));
  return { folder, env: { ASAN_OPTIONS: `log_path=${join(folder, 'report')}:detect_leaks=0` } };
}

/** Every report the runs wrote, as text. */
function reportsIn(folder: string): string[] {
  return readdirSync(folder).map((name) => readFileSync(join(folder, name), 'utf8'));
}

const sleep = (ms: number) => new Promise((r) => setTimeout(r, ms));

test.beforeAll(() => {
  expect(existsSync(checkedBinary), 'scripts/build-asan.sh builds the memory-checked editor in build-asan/').toBe(true);
});

test('serving agents, handing over a document and ending by SIGTERM touch no freed memory', async () => {
  const { folder, env } = memoryChecked();
  const runtimeDir = scratchFolder();
  const editor = startWindowedEditor({ binary: checkedBinary, runtimeDir, env });
  try {
    const { port } = JSON.parse(await editor.published('.uloeditor/mcp.json', 60_000)) as { port: number };
    const discovery = JSON.parse(await editor.published('.uloeditor/bridge.json', 60_000)) as Discovery;
    expect((await postRpc(port, '{"jsonrpc":"2.0","id":1,"method":"ping"}')).body).toBe('{"id":1,"jsonrpc":"2.0","result":{}}');
    const bridge = await BridgeClient.connect(`ws://127.0.0.1:${discovery.port}/?token=${discovery.token}`);
    bridge.send(JSON.stringify({ id: 2, method: 'describe' }));
    expect(await bridge.next()).toMatchObject({ id: 2, ok: true });
    // A second start hands a document to this one and ends.
    const doc = join(scratchFolder(), 'handed.ulo');
    writeFileSync(doc, JSON.stringify(toDocumentFile(createDocument(4, 4))));
    const second = await runEditor([doc], { env: { HOME: editor.home, XDG_RUNTIME_DIR: runtimeDir, ...env }, timeoutMs: 60_000 });
    expect(second.code).toBe(0);
    // The bridge's connection is still open when the end comes.
  } finally {
    expect(await editor.stop()).toBe(128 + 15);
  }
  expect(reportsIn(folder)).toEqual([]);
});

/** Whether the page answers a tool call (it does once it has loaded and listens for agents). */
async function pageAnswers(port: number): Promise<boolean> {
  const call = '{"jsonrpc":"2.0","id":3,"method":"tools/call","params":{"name":"ulo_describe","arguments":{}}}';
  const answer = await postRpc(port, call).catch(() => undefined);
  return answer !== undefined && answer.status === 200 && answer.body.includes('"result"') && !answer.body.includes('"isError":true');
}

async function untilPageAnswers(port: number): Promise<void> {
  for (let attempt = 0; attempt < 1200 && !(await pageAnswers(port)); attempt++) await sleep(100);
  expect(await pageAnswers(port)).toBe(true);
}

test('a web process that died and closing the window touch no freed memory', async () => {
  const { folder, env } = memoryChecked();
  const editor = startWindowedEditor({ binary: checkedBinary, env });
  try {
    const { port } = JSON.parse(await editor.published('.uloeditor/mcp.json', 60_000)) as { port: number };
    await untilPageAnswers(port);
    // The page's process dies; the host loads the page again.
    const webProcesses = childProcesses(editor.pid!).filter((child) => readFileSync(`/proc/${child}/comm`, 'utf8').startsWith('WebKitWebProces'));
    expect(webProcesses.length).toBeGreaterThan(0);
    for (const web of webProcesses) process.kill(web, 'SIGKILL');
    await untilPageAnswers(port);
    // The window manager asks the window to close; with nothing unsaved the page lets it go.
    let window: string | null = null;
    for (let attempt = 0; attempt < 600 && !(window = editorWindowId()); attempt++) await sleep(100);
    execFileSync('/usr/bin/python3', [join(import.meta.dirname, 'askWindowToClose.py'), window!]);
    expect(await editor.ended).toBe(0);
  } finally {
    await editor.stop();
  }
  expect(reportsIn(folder)).toEqual([]);
});
