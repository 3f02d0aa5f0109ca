/*
 * How long a batch run takes to start and end, in the real executable (under Xvfb when there is no
 * display): `uloeditor -b samples/hero.ulo --list`, beside the blank web view (blankWebView.cpp,
 * compiled for the run) started the same way in the same run: a window that never shows, holding a
 * web view of its own that loads an empty page, and the process ending once it has loaded. Both
 * are timed from their start until their output closes, as a script reading the listing waits
 * (the engine's own processes hold it until they have ended too), and until the process itself
 * has ended. Where the rest goes: `uloeditor -b --help` times the executable's own start and end,
 * which make no window.
 * The rounds take turns, so that the load of the machine weighs on each alike; the figures are
 * medians. ULO_BENCH_ROUNDS changes the number of rounds (9), ULO_BENCH_EDITOR the executable (to
 * set another build beside this one).
 * Run with `make bench NAME=batchStartup`; never part of the test run.
 */
import { spawn } from 'node:child_process';
import { loadavg } from 'node:os';
import { resolve } from 'node:path';
import { editorBinary, scratchFolder } from '../e2e/host/uloeditor';
import { compileBlankWebView } from './blankWebView';

const rounds = Number(process.env.ULO_BENCH_ROUNDS ?? 9);
const editor = process.env.ULO_BENCH_EDITOR ?? editorBinary;
const sample = resolve(import.meta.dirname, '../samples/hero.ulo');

interface Timed {
  /** Milliseconds until the process ended. */
  exited: number;
  /** Milliseconds until its output closed. */
  closed: number;
}

/** Runs the program to its end with its output read, as a script would; fails on a failed run. */
function timed(program: string, args: string[], env: NodeJS.ProcessEnv): Promise<Timed> {
  return new Promise((done, failed) => {
    const start = performance.now();
    let exited = 0;
    let output = '';
    const child = spawn(program, args, { env: { ...process.env, ...env }, stdio: ['ignore', 'pipe', 'pipe'] });
    child.stdout.on('data', (data: Buffer) => (output += data.toString()));
    child.stderr.on('data', (data: Buffer) => (output += data.toString()));
    child.once('exit', () => (exited = performance.now() - start));
    child.once('error', failed);
    child.once('close', (code) => {
      if (code !== 0) failed(new Error(`${program} ${args.join(' ')} ended with ${code}: ${output}`));
      else done({ exited, closed: performance.now() - start });
    });
  });
}

const median = (values: number[]) => [...values].sort((a, b) => a - b)[Math.floor(values.length / 2)];
const ms = (value: number) => `${value.toFixed(0).padStart(6)} ms`;

const { program, remove } = compileBlankWebView();
try {
  // One home for every run, as a user's: the editor finds its folders made after the first.
  const env = { HOME: scratchFolder(), XDG_RUNTIME_DIR: scratchFolder(), XDG_CONFIG_HOME: undefined };
  const runs = {
    list: () => timed(editor, ['-b', sample, '--list'], env),
    blank: () => timed(program, ['--hidden', '--once'], env),
    help: () => timed(editor, ['-b', '--help'], env),
  };
  // A first run of each, not counted, so that every measured run finds its files in the cache.
  for (const run of Object.values(runs)) await run();
  const loads = [loadavg()[0]];
  const times = { list: [] as Timed[], blank: [] as Timed[], help: [] as Timed[] };
  console.log(`batch start-up: uloeditor -b ${sample} --list, against a blank web view started and ended the same way`);
  console.log('round   --list (ended, output closed)    blank (ended, output closed)    -b --help (ended)');
  for (let round = 1; round <= rounds; round++) {
    const list = await runs.list();
    const blank = await runs.blank();
    const help = await runs.help();
    times.list.push(list);
    times.blank.push(blank);
    times.help.push(help);
    console.log(`${String(round).padStart(5)}   ${ms(list.exited)} ${ms(list.closed)}      ${ms(blank.exited)} ${ms(blank.closed)}     ${ms(help.exited)}`);
  }
  loads.push(loadavg()[0]);
  const closed = (of: Timed[]) => median(of.map((run) => run.closed));
  const exited = (of: Timed[]) => median(of.map((run) => run.exited));
  const painting = process.env.WEBKIT_SKIA_ENABLE_CPU_RENDERING === '1' ? 'on the processor' : 'as the editor chooses (ULO_RENDERING)';
  console.log(
    `median  ${ms(exited(times.list))} ${ms(closed(times.list))}      ${ms(exited(times.blank))} ${ms(closed(times.blank))}     ${ms(exited(times.help))}`,
  );
  console.log(
    `--list against the blank web view: ×${(closed(times.list) / closed(times.blank)).toFixed(2)} to the output's end` +
      ` (×${(exited(times.list) / exited(times.blank)).toFixed(2)} to the process's end); aim ×1.3`,
  );
  console.log(
    `beyond the blank web view: ${(closed(times.list) - closed(times.blank)).toFixed(0)} ms; the executable alone starts and ends in ` +
      `${exited(times.help).toFixed(0)} ms; painting ${painting}; load ${loads.map((load) => load.toFixed(1)).join(' → ')}`,
  );
} finally {
  remove();
}
