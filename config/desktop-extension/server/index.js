// Claude Desktop speaks MCP over standard input and output with the extension; the editor's tool
// server speaks it over HTTP. This relay carries each message line to the editor and writes the
// answer back as one line.
import { readFileSync } from 'node:fs';
import { homedir } from 'node:os';
import { join } from 'node:path';
import { createInterface } from 'node:readline';

// The running editor writes where its tool server listens to ~/.uloeditor/mcp.json. Read for every
// message, so that a restarted editor on another port is found. Without the file no editor of this
// user runs: whatever listens on a port the editor might use is somebody else's, and is never tried.
function endpoint() {
  try {
    const { port } = JSON.parse(readFileSync(join(homedir(), '.uloeditor', 'mcp.json'), 'utf8'));
    if (Number.isInteger(port) && port > 0 && port < 65536) return `http://127.0.0.1:${port}/mcp`;
  } catch {
    // No editor has published its port.
  }
  return null;
}

function write(message) {
  process.stdout.write(`${JSON.stringify(message)}\n`);
}

function fail(id, message) {
  write({ jsonrpc: '2.0', id, error: { code: -32603, message } });
}

async function relay(line) {
  let message;
  try {
    message = JSON.parse(line);
  } catch {
    write({ jsonrpc: '2.0', id: null, error: { code: -32700, message: 'parse error' } });
    return;
  }
  const isRequest = message !== null && typeof message === 'object' && 'id' in message;
  const url = endpoint();
  if (url === null) {
    if (isRequest) fail(message.id, 'Ulo Editor is not running');
    return;
  }
  try {
    const response = await fetch(url, {
      method: 'POST',
      headers: { 'content-type': 'application/json', accept: 'application/json' },
      body: line,
    });
    const text = (await response.text()).trim();
    // Notifications and answers to the server's own requests are taken with 202 and no body.
    if (!isRequest || response.status === 202) return;
    if (response.status === 200) write(JSON.parse(text));
    else fail(message.id, `the tool server answered HTTP ${response.status}: ${text}`);
  } catch (error) {
    if (!isRequest) return;
    const reason = error instanceof Error ? error.message : String(error);
    fail(message.id, `Ulo Editor is not reachable at ${url} (${reason}); is it open?`);
  }
}

createInterface({ input: process.stdin }).on('line', (line) => {
  if (line.trim() !== '') void relay(line);
});
