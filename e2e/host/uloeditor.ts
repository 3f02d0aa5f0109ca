import { spawn } from 'node:child_process';
import { existsSync, readFileSync } from 'node:fs';
import { constants } from 'node:os';
import { join, resolve } from 'node:path';
import { scratchFolder } from './scratchFolders';

export const editorBinary = resolve(import.meta.dirname, '../../build/uloeditor');
/** The editor as built for the tests that stand in for outside services (never shipped). */
export const testEditorBinary = resolve(import.meta.dirname, '../../build/uloeditor_e2e');

export interface Finished {
  code: number | null;
  stdout: string;
  stderr: string;
}

export { scratchFolder };

/** Runs the editor to its end with its own home and runtime folders unless `env` names them. */
export function runEditor(
  args: string[],
  options: { cwd?: string; env?: NodeJS.ProcessEnv; timeoutMs?: number } = {},
): Promise<Finished> {
  return new Promise((resolvePromise, reject) => {
    const child = spawn(editorBinary, args, {
      cwd: options.cwd ?? scratchFolder(),
      env: { ...process.env, HOME: scratchFolder(), XDG_RUNTIME_DIR: scratchFolder(), ...options.env },
      stdio: ['ignore', 'pipe', 'pipe'],
    });
    let stdout = '';
    let stderr = '';
    child.stdout.on('data', (d: Buffer) => (stdout += d.toString()));
    child.stderr.on('data', (d: Buffer) => (stderr += d.toString()));
    const timer = setTimeout(() => {
      child.kill('SIGKILL');
      reject(new Error(`uloeditor ${args.join(' ')} did not end in time`));
    }, options.timeoutMs ?? 20_000);
    child.on('error', reject);
    child.on('close', (code) => {
      clearTimeout(timer);
      resolvePromise({ code, stdout, stderr });
    });
  });
}

export interface WindowedEditor {
  home: string;
  pid: number | undefined;
  /** The exit code once the editor has ended. */
  ended: Promise<number | null>;
  /** Waits for a file the editor writes under its home, failing early if the editor ends first. */
  published(relativePath: string, timeoutMs?: number): Promise<string>;
  stop(): Promise<number | null>;
}

/**
 * Starts a windowed editor with a home and runtime folder of its own, so it never hands its start over
 * to another editor that happens to run on this machine; `home` shares another's home folder and
 * `runtimeDir` another's runtime folder, `binary` runs another build and `env` adds to its environment.
 */
export function startWindowedEditor(
  options: { home?: string; runtimeDir?: string; binary?: string; args?: string[]; env?: NodeJS.ProcessEnv } = {},
): WindowedEditor {
  const home = options.home ?? scratchFolder();
  const child = spawn(options.binary ?? editorBinary, options.args ?? [], {
    env: { ...process.env, HOME: home, XDG_RUNTIME_DIR: options.runtimeDir ?? scratchFolder(), ...options.env },
    stdio: 'ignore',
  });
  let exitCode: number | null | undefined;
  const ended = new Promise<number | null>((resolveEnd) =>
    child.on('exit', (code, signal) => resolveEnd((exitCode = code ?? (signal ? 128 + constants.signals[signal] : null)))),
  );
  return {
    home,
    pid: child.pid,
    ended,
    async published(relativePath, timeoutMs = 20_000) {
      const path = join(home, relativePath);
      const deadline = Date.now() + timeoutMs;
      while (!existsSync(path)) {
        if (exitCode !== undefined) throw new Error(`the editor ended (${exitCode}) before writing ${relativePath}`);
        if (Date.now() > deadline) throw new Error(`the editor wrote no ${relativePath} in ${timeoutMs} ms`);
        await new Promise((r) => setTimeout(r, 100));
      }
      return readFileSync(path, 'utf8');
    },
    async stop() {
      if (exitCode === undefined) child.kill('SIGTERM');
      return ended;
    },
  };
}
