import { expect, test } from '@playwright/test';
import { execFileSync } from 'node:child_process';
import { copyFileSync, mkdirSync, readdirSync, symlinkSync } from 'node:fs';
import { join, resolve } from 'node:path';
import { runEditor, scratchFolder } from './uloeditor';
import { editorWindowTitle } from './webDriverSession';

const sample = resolve(import.meta.dirname, '../../samples/hero.ulo');
const sleep = (ms: number) => new Promise((r) => setTimeout(r, ms));

test('batch mode keeps the window hidden and writes only below its roots', async () => {
  const folder = scratchFolder();
  const outside = scratchFolder();
  const doc = join(folder, 'hero.ulo');
  copyFileSync(sample, doc);
  mkdirSync(join(folder, 'real'));
  symlinkSync(outside, join(folder, 'escape'));

  const displayTree = () => {
    try {
      return execFileSync('xwininfo', ['-root', '-tree'], { encoding: 'utf8', stdio: ['ignore', 'pipe', 'ignore'] });
    } catch {
      return null;
    }
  };
  // The display is watched for as long as the run lasts: a window that was never shown does not
  // even reach the X server.
  let finished = false;
  const run = runEditor(['-b', doc, '--kind', 'png', '--dir', 'escape']).finally(() => (finished = true));
  let windowSeen = false;
  while (!finished) {
    // A walk of the tree fails when some other window closes while it is read; the next one is taken.
    const tree = displayTree();
    windowSeen ||= tree !== null && tree.includes(`"${editorWindowTitle}"`);
    await sleep(50);
  }
  expect(windowSeen).toBe(false);
  // A folder linked to somewhere outside the root is refused by the host, and nothing lands there.
  expect(await run).toEqual({
    code: 1,
    stdout: '',
    stderr: `uloeditor: target path must stay inside the output root (a linked folder leads out of ${folder})\n`,
  });
  expect(readdirSync(outside)).toEqual([]);

  const below = await runEditor(['-b', doc, '--kind', 'png', '--dir', 'real']);
  expect(below).toEqual({ code: 0, stdout: `${join(folder, 'real', 'hero.png')}\n`, stderr: '' });
});
