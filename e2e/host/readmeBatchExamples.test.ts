import { expect, test } from '@playwright/test';
import { spawn } from 'node:child_process';
import { existsSync, readFileSync } from 'node:fs';
import { resolve } from 'node:path';
import { scratchFolder, type Finished } from './uloeditor';

const repository = resolve(import.meta.dirname, '../..');

/** The command lines of the README's batch section, as written in its sh blocks. */
function readmeBatchCommands(): string[][] {
  const readme = readFileSync(resolve(repository, 'README.md'), 'utf8');
  const section = readme.slice(readme.indexOf('## Batch mode'), readme.indexOf('\n## ', readme.indexOf('## Batch mode') + 1));
  const blocks = [...section.matchAll(/```sh\n([^]*?)```/g)].map((match) => match[1]);
  const lines = blocks.flatMap((block) => block.split('\n')).filter((line) => line.trim() !== '');
  return lines.map((line) => {
    // The examples are plain words; quoting would need a shell, which this runner does not imitate.
    if (/["'\\$`|;&<>]/.test(line)) throw new Error(`README example needs a shell: ${line}`);
    return line.trim().split(/\s+/);
  });
}

/** Runs one example from the repository's folder, as a reader would type it. */
function runExample(words: string[]): Promise<Finished> {
  return new Promise((resolvePromise, reject) => {
    const child = spawn(words[0], words.slice(1), {
      cwd: repository,
      env: { ...process.env, HOME: scratchFolder(), XDG_RUNTIME_DIR: scratchFolder() },
      stdio: ['ignore', 'pipe', 'pipe'],
    });
    let stdout = '';
    let stderr = '';
    child.stdout.on('data', (d: Buffer) => (stdout += d.toString()));
    child.stderr.on('data', (d: Buffer) => (stderr += d.toString()));
    const timer = setTimeout(() => child.kill('SIGKILL'), 40_000);
    child.on('error', reject);
    child.on('close', (code) => {
      clearTimeout(timer);
      resolvePromise({ code, stdout, stderr });
    });
  });
}

test("the README's batch examples work as written", async () => {
  test.setTimeout(240_000);
  const commands = readmeBatchCommands();
  expect(commands.length).toBeGreaterThanOrEqual(5);
  for (const words of commands) {
    const result = await runExample(words);
    expect({ command: words.join(' '), code: result.code, stderr: result.stderr }).toEqual({
      command: words.join(' '),
      code: 0,
      stderr: '',
    });
    expect(result.stdout).not.toBe('');
    // Every path an export prints exists.
    for (const line of result.stdout.trim().split('\n')) {
      if (line.startsWith('/')) expect(existsSync(line), line).toBe(true);
    }
  }
});
