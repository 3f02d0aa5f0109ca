import { expect, test } from '@playwright/test';
import { Client } from '@modelcontextprotocol/sdk/client/index.js';
import { StreamableHTTPClientTransport } from '@modelcontextprotocol/sdk/client/streamableHttp.js';
import { dropPageRequestListeners, installPageResponder } from './pageResponder';
import { postRpc, rawRequest } from './rawHttp';
import { endpointOf, type Endpoint } from './toolServerEndpoint';
import { WebDriverSession } from './webDriverSession';

test.describe('the tool server', () => {
  let editor: WebDriverSession;
  let endpoint: Endpoint;
  test.beforeAll(async () => {
    editor = await WebDriverSession.start();
    endpoint = await endpointOf(editor);
  });
  test.afterAll(async () => {
    await editor?.close();
  });

  test('accepts only local POSTs of bounded size', async () => {
    const { port } = endpoint;
    expect(endpoint.url).toBe(`http://127.0.0.1:${port}/mcp`);
    const foreignHost = await rawRequest(port, { headers: { host: 'evil.example' }, body: '{}' });
    expect([foreignHost.status, foreignHost.body]).toEqual([403, 'host header must be local']);
    const foreignOrigin = await rawRequest(port, { headers: { origin: 'http://evil.example' }, body: '{}' });
    expect([foreignOrigin.status, foreignOrigin.body]).toEqual([403, 'origin not allowed']);
    const localOrigin = await rawRequest(port, {
      headers: { origin: 'http://localhost:5173', 'content-type': 'application/json' },
      body: '{"id":1,"method":"ping"}',
    });
    expect(localOrigin.status).toBe(200);
    // A form or plain-text post, which a page on another site could send without asking first.
    const plainText = await rawRequest(port, { headers: { 'content-type': 'text/plain' }, body: '{"id":1,"method":"ping"}' });
    expect([plainText.status, plainText.body]).toEqual([415, 'content type must be application/json']);

    const get = await rawRequest(port, { method: 'GET' });
    expect([get.status, get.headers.allow, get.body]).toEqual([405, 'POST', 'POST /mcp only']);
    expect((await rawRequest(port, { method: 'DELETE' })).status).toBe(405);
    expect((await rawRequest(port, { path: '/other', body: '{}' })).status).toBe(404);

    const oversized = await rawRequest(port, { body: Buffer.alloc(33 * 1024 * 1024, 0x20) });
    expect(oversized.status).toBe(413);
    // The server goes on after refusing it.
    expect((await postRpc(port, '{"id":2,"method":"ping"}')).body).toBe('{"id":2,"jsonrpc":"2.0","result":{}}');
  });

  test('answers the protocol housekeeping itself', async () => {
    const { port } = endpoint;
    expect((await postRpc(port, '[]')).body).toBe(
      '{"error":{"code":-32600,"message":"batching is not supported"},"id":null,"jsonrpc":"2.0"}',
    );
    const broken = JSON.parse((await postRpc(port, '{')).body) as { error: { code: number; message: string } };
    expect(broken.error.code).toBe(-32700);
    expect(broken.error.message).toMatch(/^parse error: /);

    const notification = await postRpc(port, '{"jsonrpc":"2.0","method":"notifications/initialized"}');
    expect([notification.status, notification.body]).toEqual([202, '']);

    const initialize = async (protocolVersion: unknown) =>
      JSON.parse((await postRpc(port, JSON.stringify({ id: 1, method: 'initialize', params: { protocolVersion } }))).body)
        .result as { protocolVersion: string; serverInfo: unknown };
    const old = await initialize('2024-11-05');
    expect(old.protocolVersion).toBe('2024-11-05');
    expect(old.serverInfo).toEqual({ name: 'uloeditor', version: '0.19.0' });
    expect((await initialize('1999-01-01')).protocolVersion).toBe('2025-06-18');
  });

  test('with no page listening, a tool request ends after 30 seconds', async () => {
    await dropPageRequestListeners(editor);
    const answer = await postRpc(endpoint.port, '{"jsonrpc":"2.0","id":5,"method":"tools/list"}');
    expect(JSON.parse(answer.body)).toEqual({
      error: { code: -32603, message: 'the Ulo Editor window did not answer (is it open?)' },
      id: 5,
      jsonrpc: '2.0',
    });
  });

  test('a request sent before the page listens is answered once it does', async () => {
    const pending = postRpc(endpoint.port, '{"jsonrpc":"2.0","id":"early","method":"tools/list"}');
    await new Promise((r) => setTimeout(r, 500));
    await installPageResponder(editor);
    const answer = JSON.parse((await pending).body) as { id: string; result: { tools: { name: string }[] } };
    expect(answer.id).toBe('early');
    expect(answer.result.tools.map((t) => t.name)).toEqual(['ulo_echo']);
  });

  test('the MCP SDK client connects, lists and calls tools through the page', async () => {
    await installPageResponder(editor);
    const client = new Client({ name: 'e2e', version: '1.0.0' });
    await client.connect(new StreamableHTTPClientTransport(new URL(endpoint.url)));
    try {
      expect(client.getServerVersion()).toEqual({ name: 'uloeditor', version: '0.19.0' });
      const { tools } = await client.listTools();
      expect(tools.map((t) => t.name)).toEqual(['ulo_echo']);

      const texts = Array.from({ length: 20 }, (_, i) => `call ${i}`);
      const results = await Promise.all(
        texts.map((text) => client.callTool({ name: 'ulo_echo', arguments: { text } })),
      );
      expect(results.map((r) => (r.content as { text: string }[])[0].text)).toEqual(texts);

      await expect(client.callTool({ name: 'ulo_nope', arguments: {} })).rejects.toMatchObject({
        code: -32602,
        message: expect.stringContaining('unknown tool: ulo_nope'),
      });
    } finally {
      await client.close();
    }
  });
});
