import { execFileSync, spawnSync } from 'node:child_process';
import { chmodSync, copyFileSync, existsSync, mkdirSync, mkdtempSync, rmSync, writeFileSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { afterAll, describe, expect, it } from 'vitest';

/*
 * The Node.js step of the set-up, run in a checkout of its own on a machine whose `node` is too
 * old: a `node` that calls itself 18.19 (what Debian 12 ships) and otherwise runs the real one,
 * so that npm still works. The step fetches the pinned Node 20 from the npm registry.
 */
const checkout = mkdtempSync(join(tmpdir(), 'ulo-ensure-node-'));
const realNode = process.execPath;

afterAll(() => rmSync(checkout, { recursive: true, force: true }));

function oldNodeFolder(): string {
  const folder = join(checkout, 'old-node');
  mkdirSync(folder);
  const shim = join(folder, 'node');
  writeFileSync(shim, `#!/bin/sh\nif [ "$1" = "--version" ]; then echo v18.19.0; exit 0; fi\nexec "${realNode}" "$@"\n`);
  chmodSync(shim, 0o755);
  return folder;
}

describe('the set-up on a machine whose Node.js is older than 20.19', () => {
  it('puts the pinned Node 20 from the npm registry into .cache/node, once', () => {
    mkdirSync(join(checkout, 'scripts'));
    copyFileSync(join(import.meta.dirname, 'ensure-node.sh'), join(checkout, 'scripts', 'ensure-node.sh'));
    chmodSync(join(checkout, 'scripts', 'ensure-node.sh'), 0o755);
    const npmFolder = execFileSync('sh', ['-c', 'dirname "$(command -v npm)"'], { encoding: 'utf8' }).trim();
    const env = { ...process.env, PATH: `${oldNodeFolder()}:${npmFolder}:/usr/bin:/bin` };
    const script = join(checkout, 'scripts', 'ensure-node.sh');

    const first = spawnSync(script, { env, encoding: 'utf8' });
    expect(first.status, first.stderr).toBe(0);
    expect(first.stdout).toContain('setup: installing Node.js 20.19.6 into .cache/node');
    const installed = join(checkout, '.cache', 'node', 'bin', 'node');
    expect(execFileSync(installed, ['--version'], { encoding: 'utf8' }).trim()).toBe('v20.19.6');

    // Run again, it finds its own Node.js in place and fetches nothing.
    const second = spawnSync(script, { env, encoding: 'utf8' });
    expect(second.status, second.stderr).toBe(0);
    expect(second.stdout).toBe('');
    expect(existsSync(installed)).toBe(true);
  }, 600_000);
});
