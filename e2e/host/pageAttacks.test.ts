import { expect, test } from '@playwright/test';
import { chmodSync, existsSync, mkdirSync, readFileSync, realpathSync, symlinkSync, truncateSync, writeFileSync } from 'node:fs';
import { join } from 'node:path';
import { scratchFolder } from './uloeditor';
import { WebDriverSession } from './webDriverSession';

/*
 * A page that an attacker holds can send any command the real page can. These tests send them
 * through the page's own message channel in the real executable and check that the host keeps
 * the user's files and programs out of reach.
 */
test.describe('commands from a hostile page', () => {
  let editor: WebDriverSession;
  let home: string;
  test.beforeAll(async () => {
    editor = await WebDriverSession.start();
    home = realpathSync(editor.home);
  });
  test.afterAll(async () => {
    await editor?.close();
  });

  /** A document the page opened for an agent, so that it is in the file-access scope. */
  async function openedDocument(folder: string, name = 'hero.ulo'): Promise<string> {
    const path = join(folder, name);
    writeFileSync(path, '{}');
    expect(await editor.invoke('agent_read_ulo', { path })).toEqual({ ok: '{}' });
    return path;
  }

  test('writes nothing beside a settings folder, nor anything but export files beside a document', async () => {
    mkdirSync(join(home, '.uloeditor'), { recursive: true });
    expect(await editor.invoke('write_beside', { anchor: join(home, '.uloeditor'), name: 'profile.json', text: 'x' })).toEqual({
      error: 'anchor must be a file the user picked',
    });
    expect(existsSync(join(home, 'profile.json'))).toBe(false);

    const doc = await openedDocument(realpathSync(scratchFolder()));
    const refusal = 'only export files are written (.png, .gif, .json, .tres, .tsx, .psd, .aseprite or .ase)';
    expect(await editor.invoke('write_beside', { anchor: doc, name: '.profile', text: 'x' })).toEqual({ error: refusal });
    expect(await editor.invoke('agent_write_file', { docPath: doc, rel: 'sub/evil.sh', bytes: Buffer.from('#!').toString('base64') })).toEqual({ error: refusal });
    expect(existsSync(join(doc, '..', 'sub'))).toBe(false);
  });

  test('replaces no program and no read-only file, and runs no program from where it can write', async () => {
    const settings = join(home, '.uloeditor');
    mkdirSync(settings, { recursive: true });
    const program = join(settings, 'claude');
    const ran = join(realpathSync(scratchFolder()), 'ran');
    writeFileSync(program, `#!/bin/sh\ntouch '${ran}'\n`);
    chmodSync(program, 0o755);
    const locked = join(settings, 'locked.json');
    writeFileSync(locked, '{"kept":true}');
    chmodSync(locked, 0o444);
    for (const [path, error] of [
      [program, 'the file is executable and is never replaced'],
      [locked, 'the file is read-only'],
    ]) {
      const before = readFileSync(path, 'utf8');
      expect(await editor.invoke('plugin:fs|write_text_file', { path, data: 'replaced' })).toEqual({ error });
      expect(readFileSync(path, 'utf8')).toBe(before);
    }

    const answer = await editor.invoke('agent_start', { conversationId: 'tab-1', cliPathOverride: program });
    expect(answer).toEqual({
      error: `claude CLI not run: ${program} lies in a folder the editor writes to; choose a program installed elsewhere`,
    });
    const status = await editor.invoke('agent_status', { cliPathOverride: program });
    expect('ok' in status && (status.ok as { claude: unknown }).claude).toEqual({ auth: null, cli: null });
    expect(existsSync(ran)).toBe(false);
  });

  test('reads no document larger than any document, and no style file that leads elsewhere', async () => {
    const folder = realpathSync(scratchFolder());
    const huge = join(folder, 'huge.ulo');
    writeFileSync(huge, '');
    truncateSync(huge, 2 ** 30);
    expect(await editor.invoke('agent_read_ulo', { path: huge })).toEqual({
      error: 'file is too large: 1073741824 bytes (at most 67108864)',
    });

    const secret = join(realpathSync(scratchFolder()), 'id_ed25519');
    writeFileSync(secret, 'PRIVATE KEY');
    const project = join(folder, 'project');
    mkdirSync(project);
    symlinkSync(secret, join(project, 'ZURAREZO.md'));
    const found = await editor.invoke('find_style_files', { anchor: join(project, 'hero.ulo') });
    expect('ok' in found).toBe(true);
    expect(JSON.stringify(found)).not.toContain('PRIVATE KEY');
  });
});
