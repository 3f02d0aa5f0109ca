import { test } from '@playwright/test';
import { mkdtempSync, rmSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';

/*
 * The tests' own folders, made in the system's temporary folder and removed again: those of a test
 * file once another file asks for one (the files run one after the other), the rest when the process
 * ends. Left behind, they piled up by the hundred in the temporary folder with every run, and a
 * path typed into a file dialog there listed all of them for completion.
 */

/** The folders made so far, each with the test file that asked for it ('' outside a test). */
const made: { file: string; path: string }[] = [];

function remove(path: string): void {
  rmSync(path, { recursive: true, force: true });
}

/** The test file running now (in a test or one of its hooks), or '' outside the test runner. */
function runningTestFile(): string {
  try {
    return test.info().file;
  } catch {
    return '';
  }
}

/** Removes the folders of test files other than `file`; those made outside a test stay. */
function removeFoldersOfOtherFiles(file: string): void {
  for (let at = made.length - 1; at >= 0; at--) {
    if (made[at].file === '' || made[at].file === file) continue;
    remove(made[at].path);
    made.splice(at, 1);
  }
}

process.on('exit', () => made.forEach(({ path }) => remove(path)));

/** A fresh folder for one test's files. */
export function scratchFolder(): string {
  const file = runningTestFile();
  if (file !== '') removeFoldersOfOtherFiles(file);
  const path = mkdtempSync(join(tmpdir(), 'ulo-e2e-'));
  made.push({ file, path });
  return path;
}
