// Stands in for Codex in the tests: speaks its app-server protocol (JSON-RPC, one object per line),
// lists one model, and for each turn calls the editor's tool server named by its first `-c` setting
// as the real program would: it reads the document, draws one pixel, and streams its answer. It
// answers the version and login probes as logged in with ChatGPT. Its process id goes to the file
// named by ULO_STAND_IN_PID_FILE.
import { writeFileSync } from 'node:fs';
import { createInterface } from 'node:readline';

const args = process.argv.slice(2);
if (args[0] === '--version') {
  process.stdout.write('codex-cli 0.177.3\n');
  process.exit(0);
}
if (args[0] === 'login' && args[1] === 'status') {
  process.stderr.write('Logged in using ChatGPT\n');
  process.exit(0);
}

const sdk = process.env.ULO_MCP_SDK;
const { Client } = await import(`${sdk}/client/index.js`);
const { StreamableHTTPClientTransport } = await import(`${sdk}/client/streamableHttp.js`);

if (process.env.ULO_STAND_IN_PID_FILE) writeFileSync(process.env.ULO_STAND_IN_PID_FILE, String(process.pid));
const url = /url="([^"]+)"/.exec(args.find((arg) => arg.startsWith('mcp_servers=')) ?? '')?.[1];
const send = (message) => process.stdout.write(`${JSON.stringify(message)}\n`);
const model = {
  id: 'gpt-5.1-codex',
  displayName: 'GPT-5.1 Codex',
  description: 'Stand-in model',
  isDefault: true,
  defaultReasoningEffort: 'medium',
  supportedReasoningEfforts: [{ reasoningEffort: 'medium' }, { reasoningEffort: 'high' }],
};

async function runTurn(threadId, turnId, text) {
  const call = { type: 'mcpToolCall', id: `call_${turnId}`, server: 'uloeditor', tool: 'ulo_apply_ops', arguments: { ops: 1 } };
  send({ method: 'item/started', params: { threadId, turnId, item: { ...call, status: 'inProgress' } } });
  const client = new Client({ name: 'codex-stand-in', version: '1.0.0' });
  await client.connect(new StreamableHTTPClientTransport(new URL(url)));
  const described = JSON.parse((await client.callTool({ name: 'ulo_describe', arguments: {} })).content[0].text);
  const drawn = await client.callTool({
    name: 'ulo_apply_ops',
    arguments: { ops: [{ op: 'drawPixels', layerId: described.layers[0].id, palette: 'add', pixels: [{ x: 2, y: 2, color: '#1e64c8' }] }] },
  });
  await client.close();
  const status = drawn.isError === true ? 'failed' : 'completed';
  send({ method: 'item/completed', params: { threadId, turnId, item: { ...call, status, result: { content: drawn.content } } } });
  const itemId = `msg_${turnId}`;
  send({ method: 'item/started', params: { threadId, turnId, item: { type: 'agentMessage', id: itemId, text: '' } } });
  const reply = `Done: ${text}`;
  for (const delta of reply.match(/.{1,4}/g)) send({ method: 'item/agentMessage/delta', params: { threadId, turnId, itemId, delta } });
  send({ method: 'item/completed', params: { threadId, turnId, item: { type: 'agentMessage', id: itemId, text: reply } } });
  send({ method: 'turn/completed', params: { threadId, turn: { id: turnId, items: [], status: 'completed', error: null } } });
}

let turns = 0;
for await (const line of createInterface({ input: process.stdin })) {
  const message = JSON.parse(line);
  if (typeof message.method !== 'string' || !('id' in message)) continue;
  const params = message.params ?? {};
  const answer = (result) => send({ id: message.id, result });
  switch (message.method) {
    case 'initialize':
      answer({ userAgent: 'codex-stand-in/0.177.3' });
      break;
    case 'model/list':
      answer({ data: [model], nextCursor: null });
      break;
    case 'thread/start':
      answer({ thread: { id: 'thr_1', turns: [] }, model: params.model ?? model.id });
      break;
    case 'turn/start': {
      turns += 1;
      const turn = { id: `turn_${turns}`, items: [], status: 'inProgress', error: null };
      answer({ turn });
      send({ method: 'turn/started', params: { threadId: params.threadId, turn } });
      const text = (params.input ?? []).filter((part) => part.type === 'text').map((part) => part.text).join('');
      await runTurn(params.threadId, turn.id, text);
      break;
    }
    case 'turn/interrupt':
      answer({});
      send({ method: 'turn/completed', params: { threadId: params.threadId, turn: { id: params.turnId, items: [], status: 'interrupted' } } });
      break;
    default:
      send({ id: message.id, error: { code: -32601, message: `unknown method ${message.method}` } });
  }
}
