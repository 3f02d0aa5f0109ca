import { expect, test } from '@playwright/test';
import { execFile } from 'node:child_process';
import { writeFileSync } from 'node:fs';
import { join } from 'node:path';
import { promisify } from 'node:util';
import { runEditor, scratchFolder } from './uloeditor';
import { editorWindowTitle } from './webDriverSession';

const run = promisify(execFile);
const sleep = (ms: number) => new Promise((resolve) => setTimeout(resolve, ms));

test('batch mode keeps the window hidden while the interface takes the run over', async () => {
  const folder = scratchFolder();
  const doc = join(folder, 'hero.ulo');
  writeFileSync(doc, '{}');

  let finished = false;
  const batch = runEditor(['-b', doc], { timeoutMs: 45_000 }).finally(() => (finished = true));
  // A window that was never shown has not even reached the X server: look for it the whole run, at a
  // pace the display server keeps up with (a connection per look).
  let looks = 0;
  const shown: string[] = [];
  while (!finished) {
    const { stdout } = await run('xwininfo', ['-root', '-tree']);
    if (!finished) looks++;
    if (stdout.includes(`"${editorWindowTitle}"`)) shown.push(stdout);
    await sleep(100);
  }
  const result = await batch;
  expect(result.stderr).toBe('uloeditor: batch export is not available in this build\n');
  expect(result.code).toBe(1);
  expect(looks).toBeGreaterThan(0);
  expect(shown).toEqual([]);
});
