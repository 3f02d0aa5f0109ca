// Claude Desktop speaks MCP over standard input and output with the extension; the editor's tool
// server speaks it over HTTP. This relay carries each message line to the editor and writes the
// answer back as one line.
import { createInterface } from 'node:readline';

const endpoint = 'http://127.0.0.1:20514/mcp';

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
  try {
    const response = await fetch(endpoint, {
      method: 'POST',
      headers: { 'content-type': 'application/json', accept: 'application/json' },
      body: line,
    });
    const text = (await response.text()).trim();
    if (!isRequest) return;
    if (response.status === 200) write(JSON.parse(text));
    else fail(message.id, `the tool server answered HTTP ${response.status}: ${text}`);
  } catch (error) {
    if (!isRequest) return;
    const reason = error instanceof Error ? error.message : String(error);
    fail(message.id, `Ulo Editor is not reachable at ${endpoint} (${reason}); is it open?`);
  }
}

createInterface({ input: process.stdin }).on('line', (line) => {
  if (line.trim() !== '') void relay(line);
});
