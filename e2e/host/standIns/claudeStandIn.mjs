// Stands in for Claude Code in the tests: speaks its stream-JSON lines, and for each user message
// calls the editor's tool server named by --mcp-config as the real program would: it reads the
// document, draws one pixel, and answers. A message containing "fail" makes it end with an error.
// It answers the version and login probes as logged in. Its process id goes to the file named by ULO_STAND_IN_PID_FILE.
import { writeFileSync } from 'node:fs';
import { createInterface } from 'node:readline';

const args = process.argv.slice(2);
if (args[0] === '--version') {
  process.stdout.write('2.1.348 (Claude Code)\n');
  process.exit(0);
}
if (args[0] === 'auth' && args[1] === 'status') {
  process.stdout.write(`${JSON.stringify({ loggedIn: true, authMethod: 'claude.ai', subscriptionType: 'max' })}\n`);
  process.exit(0);
}

const sdk = process.env.ULO_MCP_SDK;
const { Client } = await import(`${sdk}/client/index.js`);
const { StreamableHTTPClientTransport } = await import(`${sdk}/client/streamableHttp.js`);

if (process.env.ULO_STAND_IN_PID_FILE) writeFileSync(process.env.ULO_STAND_IN_PID_FILE, String(process.pid));
const url = JSON.parse(args[args.indexOf('--mcp-config') + 1]).mcpServers.uloeditor.url;
const out = (line) => process.stdout.write(`${JSON.stringify(line)}\n`);
const textOf = (content) =>
  typeof content === 'string' ? content : content.filter((part) => part.type === 'text').map((part) => part.text).join('');

out({ type: 'system', subtype: 'init', model: 'claude-sonnet-5' });
let turn = 0;
for await (const line of createInterface({ input: process.stdin })) {
  const message = JSON.parse(line);
  if (message.type !== 'user') continue;
  turn += 1;
  const text = textOf(message.message.content);
  if (text.includes('fail')) {
    process.stderr.write('stand-in: asked to fail\n');
    process.exit(3);
  }
  const toolId = `toolu_${turn}`;
  out({ type: 'assistant', message: { id: `msg_${turn}`, content: [{ type: 'tool_use', id: toolId, name: 'mcp__uloeditor__ulo_apply_ops', input: { ops: 1 } }] } });
  const client = new Client({ name: 'claude-stand-in', version: '1.0.0' });
  await client.connect(new StreamableHTTPClientTransport(new URL(url)));
  const described = JSON.parse((await client.callTool({ name: 'ulo_describe', arguments: {} })).content[0].text);
  const drawn = await client.callTool({
    name: 'ulo_apply_ops',
    arguments: { ops: [{ op: 'drawPixels', layerId: described.layers[0].id, palette: 'add', pixels: [{ x: 1, y: 1, color: '#c81e28' }] }] },
  });
  await client.close();
  out({ type: 'user', message: { content: [{ type: 'tool_result', tool_use_id: toolId, content: drawn.content, is_error: drawn.isError === true }] } });
  out({ type: 'assistant', message: { id: `msg_${turn}_b`, content: [{ type: 'text', text: `Done: ${text}` }] } });
  out({ type: 'result', subtype: 'success', total_cost_usd: 0 });
}
