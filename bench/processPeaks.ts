/*
 * Peak memory of running processes, for the benchmarks of large files: the kernel keeps each
 * process's peak resident size (VmHWM), and writing "5" to its clear_refs starts a new peak, so
 * one phase of work (an open, a save) can be measured on its own.
 */
import { spawn } from 'node:child_process';
import { readFileSync, writeFileSync } from 'node:fs';
import { childProcesses } from '../e2e/host/webDriverSession';

/** The process's command name (as /proc/{pid}/comm gives it). */
export function commandName(pid: number): string {
  return readFileSync(`/proc/${pid}/comm`, 'utf8').trim();
}

function statusBytes(pid: number, field: 'VmHWM' | 'VmRSS'): number {
  const line = readFileSync(`/proc/${pid}/status`, 'utf8')
    .split('\n')
    .find((candidate) => candidate.startsWith(`${field}:`));
  return Number(line?.split(/\s+/)[1] ?? 0) * 1024;
}

/** The peak resident size since the process started or since `resetPeak`. */
export const peakBytes = (pid: number): number => statusBytes(pid, 'VmHWM');
/** The resident size now. */
export const residentBytes = (pid: number): number => statusBytes(pid, 'VmRSS');

/** Starts a new peak: from now on `peakBytes` counts from the present size. */
export function resetPeak(pid: number): void {
  writeFileSync(`/proc/${pid}/clear_refs`, '5');
}

/** The editor's processes: the host (the executable) and the web process that runs its page. */
export interface EditorProcesses {
  host: number;
  web: number;
}

/** Finds the editor's host among the children of `parent` (the WebDriver, or the shell that ran it) and its web process. */
export function editorProcesses(parent: number): EditorProcesses {
  const host = childProcesses(parent).find((pid) => commandName(pid) === 'uloeditor');
  if (host === undefined) throw new Error('the editor is not running');
  const web = childProcesses(host).find((pid) => commandName(pid).startsWith('WebKitWebProces'));
  if (web === undefined) throw new Error('the editor has no web process');
  return { host, web };
}

export const megabytes = (bytes: number): string => `${(bytes / 1e6).toFixed(0)} MB`;

/**
 * The environment the editor runs with in these benchmarks: without the allocator settings that
 * the benchmark runner gives itself, so the editor's peaks are the ones its users see.
 */
export const editorEnvironment: NodeJS.ProcessEnv = { MALLOC_TRIM_THRESHOLD_: undefined, MALLOC_MMAP_THRESHOLD_: undefined };

/** Where a batch run stood when its web process reached its peak. */
export interface PeakMoment {
  ms: number;
  /** Bytes the web process had read by then (its own files' pieces among them). */
  read: number;
  /** What the caller's `written` counted by then. */
  written: number;
}

/** The peaks of a batch run and its web process, read while it runs, and its time. */
export interface BatchPeaks {
  host: number;
  web: number;
  ms: number;
  /** When the web process's peak was first reached. */
  webPeakAt: PeakMoment;
}

/** The bytes a process has read so far (its reads of files and pipes). */
function readBytes(pid: number): number {
  const line = readFileSync(`/proc/${pid}/io`, 'utf8')
    .split('\n')
    .find((candidate) => candidate.startsWith('rchar:'));
  return Number(line?.split(/\s+/)[1] ?? 0);
}

/**
 * Runs `uloeditor` with `args` (a batch run) to its end, reading the peaks of its processes as it
 * goes, and where the run stood when the web process's peak was reached: `written` counts the
 * run's output so far (the bytes of its files, say).
 */
export async function batchRunPeaks(editorBinary: string, args: string[], home: string, written: () => number = () => 0): Promise<BatchPeaks> {
  const start = performance.now();
  const child = spawn(editorBinary, args, {
    env: { ...process.env, ...editorEnvironment, HOME: home, XDG_RUNTIME_DIR: home },
    stdio: ['ignore', 'ignore', 'inherit'],
  });
  const ended = new Promise<number | null>((resolve) => child.on('close', resolve));
  const peaks = { host: 0, web: 0 };
  let webPeakAt: PeakMoment = { ms: 0, read: 0, written: 0 };
  let running = true;
  void ended.then(() => (running = false));
  while (running) {
    try {
      peaks.host = Math.max(peaks.host, peakBytes(child.pid!));
      for (const pid of childProcesses(child.pid!)) {
        if (!commandName(pid).startsWith('WebKitWebProces')) continue;
        const peak = peakBytes(pid);
        if (peak > peaks.web) webPeakAt = { ms: performance.now() - start, read: readBytes(pid), written: written() };
        peaks.web = Math.max(peaks.web, peak);
      }
    } catch {
      // A process ended between the listing and the reading.
    }
    await new Promise((resolve) => setTimeout(resolve, 20));
  }
  if ((await ended) !== 0) throw new Error(`uloeditor ${args.join(' ')} failed`);
  return { ...peaks, ms: performance.now() - start, webPeakAt };
}
