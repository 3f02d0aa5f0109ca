import { expect, test } from '@playwright/test';
import { spawn } from 'node:child_process';
import { chmodSync, existsSync, readFileSync, writeFileSync } from 'node:fs';
import { createServer, type Server } from 'node:net';
import { tmpdir } from 'node:os';
import { dirname, join, resolve } from 'node:path';
import { endpointOf } from './toolServerEndpoint';
import { editorBinary, scratchFolder, startWindowedEditor } from './uloeditor';
import { WebDriverSession } from './webDriverSession';

/** Holds a port on 127.0.0.1; nothing when another program holds it already. */
function hold(port: number): Promise<Server | undefined> {
  return new Promise((resolveHold) => {
    const server = createServer();
    server.once('error', () => resolveHold(undefined));
    server.listen(port, '127.0.0.1', () => resolveHold(server));
  });
}

/** Runs the desktop extension's relay with `home` and sends it `lines`; resolves with the lines it writes. */
function relay(home: string, lines: string[], expected: number): Promise<string[]> {
  return new Promise((resolveRelay, reject) => {
    const child = spawn(process.execPath, [resolve(import.meta.dirname, '../../config/desktop-extension/server/index.js')], {
      env: { ...process.env, HOME: home },
      stdio: ['pipe', 'pipe', 'inherit'],
    });
    const written: string[] = [];
    let pending = '';
    const timer = setTimeout(() => {
      child.kill();
      reject(new Error(`the relay wrote ${JSON.stringify(written)}`));
    }, 20_000);
    child.stdout.on('data', (data: Buffer) => {
      pending += data.toString();
      const complete = pending.split('\n');
      pending = complete.pop() ?? '';
      written.push(...complete);
      if (written.length >= expected) {
        clearTimeout(timer);
        child.kill();
        resolveRelay(written);
      }
    });
    child.stdin.write(lines.map((line) => `${line}\n`).join(''));
  });
}

test('with the default port taken, the tool server binds the next one', async () => {
  const taken = await hold(20514);
  // Other programs on this machine may hold ports of the range too: the expectation is exact only
  // when the next port was free a moment ago.
  const next = await hold(20515);
  const nextWasFree = next !== undefined;
  await new Promise<void>((r) => (next ? next.close(() => r()) : r()));
  const editor = await WebDriverSession.start();
  try {
    const endpoint = await endpointOf(editor);
    expect(endpoint.port).not.toBe(20514);
    expect(endpoint.defaultPort).toBe(false);
    if (nextWasFree) expect(endpoint).toEqual({ defaultPort: false, dev: false, port: 20515, url: 'http://127.0.0.1:20515/mcp' });
  } finally {
    await editor.close();
    taken?.close();
  }
});

test('the desktop extension finds a tool server that moved off the default port', async () => {
  const taken = await hold(20514);
  const editor = startWindowedEditor();
  const { home } = editor;
  const published = join(home, '.uloeditor', 'mcp.json');
  try {
    const endpoint = JSON.parse(await editor.published('.uloeditor/mcp.json')) as { pid: number; port: number; url: string };
    expect(endpoint.pid).toBe(editor.pid);
    expect(endpoint.port).not.toBe(20514);
    expect(endpoint.url).toBe(`http://127.0.0.1:${endpoint.port}/mcp`);

    // The relay reaches the moved server; the notification gets no answer line.
    const initialize = { jsonrpc: '2.0', id: 1, method: 'initialize', params: { protocolVersion: '2025-06-18' } };
    const initialized = { jsonrpc: '2.0', method: 'notifications/initialized' };
    const ping = { jsonrpc: '2.0', id: 2, method: 'ping' };
    const answers = (await relay(home, [initialize, initialized, ping].map((m) => JSON.stringify(m)), 2)).map(
      (line) => JSON.parse(line) as { id: number; result: { serverInfo?: { name: string } } },
    );
    expect(answers.map((a) => a.id).sort()).toEqual([1, 2]);
    expect(answers.find((a) => a.id === 1)?.result.serverInfo?.name).toBe('uloeditor');
  } finally {
    await editor.stop();
    taken?.close();
  }
  expect(existsSync(published)).toBe(false);
});

test('without a published endpoint the desktop extension says the editor is not running and tries no port', async () => {
  // Whatever listens on the first preferred port (here a stand-in, when the port is free) may belong
  // to another user: the relay must not reach it.
  let reached = false;
  const stranger = await new Promise<Server | undefined>((resolveHold) => {
    const server = createServer((socket) => {
      reached = true;
      socket.destroy();
    });
    server.once('error', () => resolveHold(undefined));
    server.listen(20514, '127.0.0.1', () => resolveHold(server));
  });
  try {
    const ping = { jsonrpc: '2.0', id: 3, method: 'ping' };
    const [line] = await relay(scratchFolder(), [JSON.stringify(ping)], 1);
    expect(JSON.parse(line)).toEqual({ jsonrpc: '2.0', id: 3, error: { code: -32603, message: 'Ulo Editor is not running' } });
    expect(reached).toBe(false);
  } finally {
    stranger?.close();
  }
});

test('install_mcpb hands a private copy of the bundled extension to the desktop opener', async () => {
  // A stand-in for the desktop's opener that writes down what it was asked to open.
  const bin = scratchFolder();
  const record = join(bin, 'opened.txt');
  writeFileSync(join(bin, 'xdg-open'), `#!/bin/sh\nprintf '%s\\n' "$@" > '${record}'\n`);
  chmodSync(join(bin, 'xdg-open'), 0o755);
  const editor = await WebDriverSession.start([], { env: { PATH: `${bin}:${process.env.PATH}` } });
  try {
    const answer = await editor.invoke('install_mcpb');
    expect('ok' in answer).toBe(true);
    const copy = (answer as { ok: string }).ok;
    expect(dirname(dirname(copy))).toBe(resolve(tmpdir()));
    expect(copy).toMatch(/\/uloeditor-[^/]+\/uloeditor\.mcpb$/);
    const bundled = readFileSync(join(dirname(editorBinary), 'uloeditor.mcpb'));
    expect(readFileSync(copy).equals(bundled)).toBe(true);
    expect(bundled.subarray(0, 2).toString()).toBe('PK');
    for (let attempt = 0; attempt < 50 && !existsSync(record); attempt++) await new Promise((r) => setTimeout(r, 100));
    expect(readFileSync(record, 'utf8')).toBe(`${copy}\n`);
  } finally {
    await editor.close();
  }
});
