// Runs every benchmark under bench/ (each `*.bench.ts` file), one after the other, through Vite's
// module runner so that they import the interface's TypeScript as it is. A name given on the
// command line picks the benchmarks whose file name contains it.
import { readdirSync } from 'node:fs';
import { runnerImport } from 'vite';

const filter = process.argv[2] ?? '';
const files = readdirSync('bench')
  .filter((name) => name.endsWith('.bench.ts') && name.includes(filter))
  .sort();
if (files.length === 0) {
  console.error(`no benchmark matches "${filter}"`);
  process.exit(1);
}
for (const name of files) {
  console.log(`\n== ${name}`);
  await runnerImport(`./bench/${name}`);
}
