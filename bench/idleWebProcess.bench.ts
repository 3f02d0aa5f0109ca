/*
 * What the editor's web process holds at rest, in the real executable (under Xvfb when there is no
 * display): the window started with its untitled document and left alone until its resident size
 * settles, beside a blank page in a web view of the same size (blankWebView.cpp, compiled for the
 * run), which is what the engine itself holds for an empty page. Each round starts
 * both afresh; the part of each that is the process's own memory (anonymous) is shown beside the
 * part that is mapped files (the engine's libraries, shared with other processes), and whether the
 * editor's page has started the engine's media framework.
 * ULO_BENCH_ROUNDS changes the number of rounds (3).
 * Run with `make bench NAME=idleWebProcess`; never part of the test run.
 */
import { spawn } from 'node:child_process';
import { readFileSync } from 'node:fs';
import { exposeRootObjects } from '../e2e/host/rootObjects';
import { childProcesses, WebDriverSession } from '../e2e/host/webDriverSession';
import { compileBlankWebView } from './blankWebView';
import { commandName, editorEnvironment, editorProcesses, megabytes, residentBytes } from './processPeaks';

const rounds = Number(process.env.ULO_BENCH_ROUNDS ?? 3);
const sleep = (ms: number) => new Promise((r) => setTimeout(r, ms));

/** The resident size once it has stayed within a megabyte for two seconds (at most half a minute). */
async function settledResidentBytes(pid: number): Promise<number> {
  const readings: number[] = [];
  for (let read = 0; read < 60; read++) {
    readings.push(residentBytes(pid));
    const recent = readings.slice(-5);
    if (recent.length === 5 && Math.max(...recent) - Math.min(...recent) < 1e6) break;
    await sleep(500);
  }
  return readings[readings.length - 1];
}

/** The process's anonymous memory: what is its own, not pages of mapped files. */
function anonymousBytes(pid: number): number {
  const line = readFileSync(`/proc/${pid}/smaps_rollup`, 'utf8')
    .split('\n')
    .find((candidate) => candidate.startsWith('Anonymous:'));
  return Number(line?.split(/\s+/)[1] ?? 0) * 1024;
}

/**
 * Whether the process has started the media framework: the engine links its library from the start,
 * but loads its plugins (the elements, the encoders) only once a page asks something of it.
 */
function mediaFrameworkStarted(pid: number): boolean {
  return readFileSync(`/proc/${pid}/maps`, 'utf8').includes('/gstreamer-1.0/');
}

interface Holding {
  resident: number;
  anonymous: number;
  media: boolean;
}

function holding(pid: number, resident: number): Holding {
  return { resident, anonymous: anonymousBytes(pid), media: mediaFrameworkStarted(pid) };
}

/** The blank page's web process at rest. */
async function blankPage(program: string): Promise<Holding> {
  const child = spawn(program, [], { stdio: ['ignore', 'pipe', 'inherit'] });
  try {
    let output = '';
    await new Promise<void>((loaded, failed) => {
      child.stdout.on('data', (data: Buffer) => {
        output += data.toString();
        if (output.includes('loaded')) loaded();
      });
      child.once('exit', (code) => failed(new Error(`the blank web view ended (${code}) before its page loaded`)));
    });
    const web = childProcesses(child.pid!).find((pid) => commandName(pid).startsWith('WebKitWebProces'));
    if (web === undefined) throw new Error('the blank web view has no web process');
    return holding(web, await settledResidentBytes(web));
  } finally {
    const ended = new Promise((resolve) => child.once('exit', resolve));
    child.kill('SIGTERM');
    await ended;
  }
}

/** The editor's web process at rest, with the untitled document it starts with. */
async function idleEditor(): Promise<Holding> {
  const editor = await WebDriverSession.start([], { env: editorEnvironment });
  try {
    await exposeRootObjects(editor);
    const { web } = editorProcesses(editor.driverPid!);
    return holding(web, await settledResidentBytes(web));
  } finally {
    await editor.close();
  }
}

const { program, remove } = compileBlankWebView();
try {
  const column = (bytes: number) => megabytes(bytes).padStart(9);
  console.log('the web process at rest: the editor with its untitled document, against a blank page in a web view of the same size');
  console.log('round   editor   (own, files)      blank   (own, files)   ratio   editor - blank   media framework');
  for (let round = 1; round <= rounds; round++) {
    const blank = await blankPage(program);
    const editor = await idleEditor();
    console.log(
      `${String(round).padStart(5)} ${column(editor.resident)} (${megabytes(editor.anonymous)}, ${megabytes(editor.resident - editor.anonymous)})` +
        ` ${column(blank.resident)} (${megabytes(blank.anonymous)}, ${megabytes(blank.resident - blank.anonymous)})` +
        ` ${(editor.resident / blank.resident).toFixed(2).padStart(6)} ${column(editor.resident - blank.resident).padStart(16)}` +
        `   ${editor.media ? 'started' : 'not started'}`,
    );
  }
} finally {
  remove();
}
