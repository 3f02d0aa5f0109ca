import { spawn } from 'node:child_process';
import { mkdtempSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join, resolve } from 'node:path';

export const editorBinary = resolve(import.meta.dirname, '../../build/uloeditor');

export interface Finished {
  code: number | null;
  stdout: string;
  stderr: string;
}

/** A fresh folder for one test's files. */
export function scratchFolder(): string {
  return mkdtempSync(join(tmpdir(), 'ulo-e2e-'));
}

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
