import { expect, test } from '@playwright/test';
import { execFileSync } from 'node:child_process';
import { randomBytes } from 'node:crypto';
import { discoveryOf } from './bridgeDiscovery';
import { endpointOf } from './toolServerEndpoint';
import { WebDriverSession } from './webDriverSession';

/*
 * Another local user's program must not reach the editor: it would open, read, change and save
 * the user's documents. Making a second user needs root; without it the host's unit tests check the
 * peer look-up and the refusal with a stand-in user instead.
 */

/** Runs a small client as `user`; it prints what the servers answered, one JSON line. */
function asUser(user: string, script: string, ...args: string[]): unknown {
  const out = execFileSync('runuser', ['-u', user, '--', '/usr/bin/python3', '-c', script, ...args], { encoding: 'utf8', timeout: 60_000 });
  return JSON.parse(out) as unknown;
}

// Sends one HTTP request and prints the status line and the body.
const client = `
import json, socket, sys
host, port, request = '127.0.0.1', int(sys.argv[1]), sys.argv[2].encode()
with socket.create_connection((host, port), timeout=20) as s:
    s.sendall(request)
    answer = b''
    while True:
        chunk = s.recv(65536)
        if not chunk:
            break
        answer += chunk
head, _, body = answer.partition(b'\\r\\n\\r\\n')
print(json.dumps({'status': head.split(b'\\r\\n')[0].decode(), 'body': body.decode(errors='replace')}))
`;

function post(port: number, body: string): string {
  return `POST /mcp HTTP/1.1\r\nHost: 127.0.0.1:${port}\r\nContent-Type: application/json\r\nContent-Length: ${Buffer.byteLength(body)}\r\nConnection: close\r\n\r\n${body}`;
}

function upgrade(port: number, token: string): string {
  return `GET /?token=${token} HTTP/1.1\r\nHost: 127.0.0.1:${port}\r\nUpgrade: websocket\r\nConnection: Upgrade\r\nSec-WebSocket-Key: dGhlIHNhbXBsZSBub25jZQ==\r\nSec-WebSocket-Version: 13\r\n\r\n`;
}

test('programs of another user are refused by the tool server and the bridge, even with the token', async () => {
  test.skip(process.getuid?.() !== 0, 'making a second user needs root');
  const user = `ulo-peer-${randomBytes(3).toString('hex')}`;
  execFileSync('useradd', ['--system', '--no-create-home', '--shell', '/usr/sbin/nologin', user]);
  const editor = await WebDriverSession.start();
  try {
    const { port } = await endpointOf(editor);
    const { discovery } = await discoveryOf(editor.home);
    const refused = { status: 'HTTP/1.1 403 Forbidden', body: 'forbidden: the editor answers its own user only' };
    const describe = JSON.stringify({ jsonrpc: '2.0', id: 1, method: 'tools/call', params: { name: 'ulo_describe', arguments: {} } });
    expect(asUser(user, client, String(port), post(port, describe))).toEqual(refused);
    // The bridge's token would not help someone who read it.
    expect(asUser(user, client, String(discovery.port), upgrade(discovery.port, discovery.token))).toEqual(refused);

    // The user's own programs are served as before.
    const own = JSON.parse(execFileSync('/usr/bin/python3', ['-c', client, String(port), post(port, describe)], { encoding: 'utf8' })) as {
      status: string;
    };
    expect(own.status).toBe('HTTP/1.1 200 OK');
  } finally {
    await editor.close();
    execFileSync('userdel', [user]);
  }
});
