import { spawnSync } from 'node:child_process';
import { mkdtempSync, rmSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { fileURLToPath } from 'node:url';

/**
 * The blank web view (blankWebView.cpp) compiled with g++ and pkg-config into a scratch folder for
 * the run: its program's path, and `remove` to take the folder away after the run.
 */
export function compileBlankWebView(): { program: string; remove: () => void } {
  const folder = mkdtempSync(join(tmpdir(), 'blank-web-view-'));
  const remove = () => rmSync(folder, { recursive: true, force: true });
  try {
    const program = join(folder, 'blankWebView');
    const source = fileURLToPath(new URL('./blankWebView.cpp', import.meta.url));
    const flags = spawnSync('pkg-config', ['--cflags', '--libs', 'webkit2gtk-4.1', 'gtk+-3.0'], { encoding: 'utf8' });
    if (flags.status !== 0) throw new Error(`pkg-config: ${flags.stderr}`);
    const compiled = spawnSync('g++', ['-O2', '-std=c++17', '-o', program, source, ...flags.stdout.trim().split(/\s+/)], { encoding: 'utf8' });
    if (compiled.status !== 0) throw new Error(`the blank web view did not compile: ${compiled.stderr}`);
    return { program, remove };
  } catch (error) {
    remove();
    throw error;
  }
}
