import { expect, test } from '@playwright/test';
import { execFileSync } from 'node:child_process';
import { existsSync, mkdirSync, readFileSync, symlinkSync, writeFileSync } from 'node:fs';
import { join } from 'node:path';
import { scratchFolder } from './uloeditor';
import { WebDriverSession } from './webDriverSession';

test('batch mode keeps the window hidden and writes only below its roots', async () => {
  const folder = scratchFolder();
  const outside = scratchFolder();
  const doc = join(folder, 'hero.ulo');
  writeFileSync(doc, '{}');
  mkdirSync(join(folder, 'real'));
  symlinkSync(outside, join(folder, 'escape'));

  const editor = await WebDriverSession.start(['-b', doc]);
  try {
    // A window that was never shown has not even reached the X server.
    const tree = execFileSync('xwininfo', ['-root', '-tree'], { encoding: 'utf8' });
    expect(tree).not.toContain('"Ulo Editor - Pixel Editor"');

    const args = (await editor.invoke('batch_args')) as { ok: Record<string, unknown> };
    expect(Object.keys(args.ok)).toEqual([
      'files', 'recipes', 'kind', 'tag', 'split', 'scale', 'template', 'dir', 'json', 'out', 'list',
    ]);
    expect(args.ok.files).toEqual([doc]);

    const written = await editor.invoke('batch_write_file', { root: folder, rel: 'out/a.png', bytes: 'iVA=' });
    expect(written).toEqual({ ok: join(folder, 'out/a.png') });
    expect([...readFileSync(join(folder, 'out/a.png'))]).toEqual([137, 80]);

    for (const rel of ['../x.png', '/x.png', 'a\\b.png']) {
      expect(await editor.invoke('batch_write_file', { root: folder, rel, bytes: 'AQ==' })).toHaveProperty('error');
    }
    const escaped = await editor.invoke('batch_write_file', { root: folder, rel: 'escape/x.png', bytes: 'AQ==' });
    expect(escaped).toHaveProperty('error');
    expect(existsSync(join(outside, 'x.png'))).toBe(false);
  } finally {
    await editor.close();
  }
});
