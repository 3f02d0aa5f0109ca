// Runs every benchmark under bench/ (each `*.bench.ts` file), one after the other, through Vite's
// module runner so that they import the interface's TypeScript as it is. A name given on the
// command line picks the benchmarks whose file name contains it.
import { spawnSync } from 'node:child_process';
import { readdirSync } from 'node:fs';
import { runnerImport } from 'vite';

// glibc hands the memory of a large freed buffer back to the system and faults it in again at the
// next allocation; on the build machine that costs about 30 ms per 4 MB buffer, more than flattening
// the frame that fills it. The browser engines the editor runs in keep such memory for reuse, so the
// benchmarks run with glibc keeping it too (the process starts itself again with these settings).
const keepFreedMemory = { MALLOC_TRIM_THRESHOLD_: '1073741824', MALLOC_MMAP_THRESHOLD_: '1073741824' };
if (process.env.MALLOC_TRIM_THRESHOLD_ === undefined) {
  const again = spawnSync(process.execPath, process.argv.slice(1), {
    stdio: 'inherit',
    env: { ...process.env, ...keepFreedMemory },
  });
  process.exit(again.status ?? 1);
}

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
