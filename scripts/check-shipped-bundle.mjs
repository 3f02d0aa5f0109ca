// The bundle that the host embeds (dist/) must carry nothing of the browser tests' bench: neither
// the test hook, the fake host, nor the scripted agent stand-in and its fake Codex server. Only
// `vite build --mode test` puts them in, into its own folder.
import { readdirSync, readFileSync } from 'node:fs';
import { join } from 'node:path';

const bundle = process.argv[2] ?? 'dist';
const markers = ['__uloTest', '__uloFakeShell', 'agentMock', 'uloeditor/0.177.3'];

function* files(folder) {
  for (const entry of readdirSync(folder, { withFileTypes: true })) {
    const path = join(folder, entry.name);
    if (entry.isDirectory()) yield* files(path);
    else if (/\.(js|html|css)$/.test(entry.name)) yield path;
  }
}

let scripts = 0;
const found = [];
for (const path of files(bundle)) {
  if (path.endsWith('.js')) scripts++;
  const text = readFileSync(path, 'utf8');
  for (const marker of markers) if (text.includes(marker)) found.push(`${path}: ${marker}`);
}
if (scripts === 0) {
  console.error(`${bundle} holds no script: build the interface first`);
  process.exit(1);
}
if (found.length > 0) {
  console.error(`the shipped bundle carries the test bench:\n${found.join('\n')}`);
  process.exit(1);
}
