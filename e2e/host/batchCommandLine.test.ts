import { expect, test } from '@playwright/test';
import { writeFileSync } from 'node:fs';
import { join } from 'node:path';
import { runEditor, scratchFolder } from './uloeditor';

// The command line is settled before any window exists, so these run without a display too.
const noDisplay = { DISPLAY: '', WAYLAND_DISPLAY: '' };

test('--help prints the usage to standard output and ends with 0', async () => {
  const result = await runEditor(['-b', '--help'], { env: noDisplay });
  expect(result.code).toBe(0);
  expect(result.stdout).toHaveLength(942);
  expect(result.stdout.startsWith('Ulo Editor batch mode\n')).toBe(true);
  expect(result.stderr).toBe('');
});

test('refused command lines end with 2 and one message', async () => {
  const cwd = scratchFolder();
  writeFileSync(join(cwd, 'x.ulo'), '{}');
  const noFile = await runEditor(['-b'], { cwd, env: noDisplay });
  expect(noFile.code).toBe(2);
  expect(noFile.stderr.startsWith('uloeditor: no .ulo file given\n\nUlo Editor batch mode\n')).toBe(true);
  expect(noFile.stdout).toBe('');

  const badScale = await runEditor(['-b', 'x.ulo', '--scale', '3'], { cwd, env: noDisplay });
  expect(badScale.code).toBe(2);
  expect(badScale.stderr).toBe('uloeditor: --scale must be 1, 2, 4 or 8 (got 3)\n');
});

test('without a display the editor reports that it cannot start', async () => {
  const result = await runEditor([], { env: noDisplay });
  expect(result.code).toBe(101);
  expect(result.stderr).toMatch(/^uloeditor: running the application failed: /);
});

test('a batch run ends at once through the interface, which cannot export in this build', async () => {
  const folder = scratchFolder();
  const doc = join(folder, 'hero.ulo');
  writeFileSync(doc, '{}');
  const result = await runEditor(['-b', doc], { timeoutMs: 45_000 });
  expect(result.code).toBe(1);
  expect(result.stderr).toBe('uloeditor: batch export is not available in this build\n');
  expect(result.stdout).toBe('');
});
