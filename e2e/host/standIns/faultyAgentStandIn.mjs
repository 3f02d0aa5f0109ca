// Stands in for a Claude Code that misbehaves, one way per message: "garbage" prints lines that are
// not its output format, "flood" writes 100 MB of output (one 20 MB stretch without a line end among
// it), "silence" says nothing. After that it ends no turn and ignores every request, interrupts
// included, until it is killed. It answers the version and login probes as logged in. Its process id
// goes to the file named by ULO_STAND_IN_PID_FILE; the end of a flood is written to ULO_STAND_IN_FLOODED.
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

if (process.env.ULO_STAND_IN_PID_FILE) writeFileSync(process.env.ULO_STAND_IN_PID_FILE, String(process.pid));

/** Writes `chunk` and waits until the pipe has taken it. */
const write = (chunk) => new Promise((done) => (process.stdout.write(chunk) ? done() : process.stdout.once('drain', done)));

async function flood() {
  const line = `${'x'.repeat(64 * 1024 - 1)}\n`;
  const stretch = 'y'.repeat(1024 * 1024);
  let written = 0;
  for (let index = 0; written < 40 * 1024 * 1024; index++, written += line.length) await write(line);
  for (let index = 0; index < 20; index++, written += stretch.length) await write(stretch);
  await write('\n');
  while (written < 100 * 1024 * 1024) {
    await write(line);
    written += line.length;
  }
  if (process.env.ULO_STAND_IN_FLOODED) writeFileSync(process.env.ULO_STAND_IN_FLOODED, String(written));
}

let answered = false;
for await (const line of createInterface({ input: process.stdin })) {
  if (answered) continue;
  const message = JSON.parse(line);
  if (message.type !== 'user') continue;
  answered = true;
  const text = JSON.stringify(message.message.content);
  if (text.includes('garbage')) {
    await write('Segmentation fault (core dumped)\n');
    await write('{"type": "assistant", "message": \n');
    await write('\u0000\u0001 binary \uFFFD\n');
  } else if (text.includes('flood')) {
    await flood();
  }
}
