import { expect, test } from '@playwright/test';
import { existsSync, readFileSync, statSync } from 'node:fs';
import { join } from 'node:path';
import { BridgeClient } from './bridgeClient';
import { discoveryOf, discoveryPath, type Discovery } from './bridgeDiscovery';
import { installPageResponder } from './pageResponder';
import { rawRequest } from './rawHttp';
import { startWindowedEditor } from './uloeditor';
import { WebDriverSession } from './webDriverSession';

function upgrade(port: number, path: string, headers: Record<string, string> = {}) {
  return rawRequest(port, {
    method: 'GET',
    path,
    headers: {
      connection: 'Upgrade',
      upgrade: 'websocket',
      'sec-websocket-version': '13',
      'sec-websocket-key': 'dGhlIHNhbXBsZSBub25jZQ==',
      ...headers,
    },
  });
}

test.describe('the WebSocket bridge', () => {
  let editor: WebDriverSession;
  let published: { text: string; discovery: Discovery };
  test.beforeAll(async () => {
    editor = await WebDriverSession.start();
    published = await discoveryOf(editor.home);
  });
  test.afterAll(async () => {
    await editor?.close();
  });

  test('publishes its port and a fresh token in a private discovery file', () => {
    const { text, discovery } = published;
    expect(Object.keys(discovery)).toEqual(['pid', 'port', 'token']);
    expect(text).toBe(JSON.stringify(discovery, null, 2));
    expect(discovery.token).toMatch(/^[0-9a-f]{32}$/);
    expect(statSync(discoveryPath(editor.home)).mode & 0o777).toBe(0o600);
    expect(statSync(join(editor.home, '.uloeditor')).mode & 0o777).toBe(0o700);
  });

  test('refuses clients without the exact token and web pages elsewhere', async () => {
    const { port, token } = published.discovery;
    for (const path of ['/', '/?token=', `/?token=${token.toUpperCase()}`, `/?token=${token}x`]) {
      const refused = await upgrade(port, path);
      expect([refused.status, refused.body], path).toEqual([401, 'invalid token']);
    }
    const fromPage = await upgrade(port, `/?token=${token}`, { origin: 'http://evil.example' });
    expect([fromPage.status, fromPage.body]).toEqual([403, 'origin not allowed']);
  });

  test('carries frames into the page and replies to each in order', async () => {
    await installPageResponder(editor);
    const { port, token } = published.discovery;
    const client = await BridgeClient.connect(`ws://127.0.0.1:${port}/any/path?a=1&token=${token}&b=2`);
    try {
      client.send('not json');
      const bad = (await client.next()) as { error: string; id: unknown; ok: boolean };
      expect(bad.error).toMatch(/^invalid JSON: /);
      expect([bad.id, bad.ok]).toEqual([null, false]);

      client.send(JSON.stringify({ id: 5, method: '' }));
      expect(await client.next()).toEqual({ error: 'missing method', id: 5, ok: false });

      client.send(new Uint8Array([1, 2, 3]));
      client.send(JSON.stringify({ id: 'd', method: 'describe' }));
      client.send(JSON.stringify({ id: 2, method: 'callTool', params: { name: 'ulo_echo', args: { text: 'hi' } } }));
      client.send(JSON.stringify({ id: 3, method: 'nope' }));
      expect(await client.next()).toEqual({ id: 'd', ok: true, result: { height: 16, width: 16 } });
      expect(await client.next()).toEqual({ id: 2, ok: true, result: { content: [{ text: 'hi', type: 'text' }] } });
      expect(await client.next()).toEqual({ error: 'unknown method: nope', id: 3, ok: false });
    } finally {
      client.close();
    }
  });
});

test('the discovery file goes when the editor ends', async () => {
  const editor = startWindowedEditor();
  const discovery = JSON.parse(await editor.published('.uloeditor/bridge.json')) as Discovery;
  expect(discovery.pid).toBe(editor.pid);
  expect(await editor.stop()).toBe(128 + 15);
  expect(existsSync(discoveryPath(editor.home))).toBe(false);
});

test('two editors that share a home folder leave the one still running findable', async () => {
  const first = startWindowedEditor();
  const second = startWindowedEditor({ home: first.home });
  const files = ['bridge.json', 'mcp.json'].map((name) => join(first.home, '.uloeditor', name));
  /** The process each discovery file names, once both name `pid`. */
  const bothName = async (pid: number | undefined) => {
    for (let attempt = 0; attempt < 300; attempt++) {
      const named = files.map((file) => {
        try {
          return (JSON.parse(readFileSync(file, 'utf8')) as { pid: number }).pid;
        } catch {
          return undefined;
        }
      });
      if (named.every((one) => one === pid)) return named;
      await new Promise((r) => setTimeout(r, 100));
    }
    return files.map((file) => (existsSync(file) ? readFileSync(file, 'utf8') : 'missing'));
  };
  try {
    await first.published('.uloeditor/mcp.json');
    await second.published('.uloeditor/mcp.json');
    // Whichever published last, the first editor holds its files again once the second has ended.
    expect(await second.stop()).toBe(128 + 15);
    expect(await bothName(first.pid)).toEqual([first.pid, first.pid]);
  } finally {
    await second.stop();
    await first.stop();
  }
  expect(files.filter((file) => existsSync(file))).toEqual([]);
});
