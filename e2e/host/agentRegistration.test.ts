import { expect, test } from '@playwright/test';
import { chmodSync, existsSync, readFileSync, writeFileSync } from 'node:fs';
import { createServer, type Server } from 'node:net';
import { tmpdir } from 'node:os';
import { dirname, join, resolve } from 'node:path';
import { endpointOf } from './toolServerEndpoint';
import { editorBinary, scratchFolder } from './uloeditor';
import { WebDriverSession } from './webDriverSession';

/** Holds a port on 127.0.0.1; nothing when another program holds it already. */
function hold(port: number): Promise<Server | undefined> {
  return new Promise((resolveHold) => {
    const server = createServer();
    server.once('error', () => resolveHold(undefined));
    server.listen(port, '127.0.0.1', () => resolveHold(server));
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
