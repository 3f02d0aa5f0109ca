import { expect, test } from '@playwright/test';
import { existsSync, readFileSync, realpathSync, symlinkSync, writeFileSync } from 'node:fs';
import { join } from 'node:path';
import { scratchFolder } from './uloeditor';
import { WebDriverSession } from './webDriverSession';

test.describe('shell services of the real editor', () => {
  let editor: WebDriverSession;
  test.beforeAll(async () => {
    editor = await WebDriverSession.start();
  });
  test.afterAll(async () => {
    await editor?.close();
  });

  test('refuse what the grant does not allow', async () => {
    expect(await editor.invoke('plugin:window|set_title', { title: 'x' })).toEqual({
      error: 'Command plugin:window|set_title not allowed by ACL',
    });
    expect(await editor.invoke('plugin:window|set_size', { width: 1, height: 1 })).toEqual({
      error: 'Command plugin:window|set_size not allowed by ACL',
    });
    expect(await editor.invoke('plugin:fs')).toEqual({ error: 'Command plugin:fs not found' });
    expect(await editor.invoke('plugin:updater|check')).toEqual({
      error: 'no update feed is configured for this build',
    });
  });

  test('read and write settings.json from the first start, and nothing beside it', async () => {
    const folder = join(editor.home, '.uloeditor');
    const settings = join(folder, 'settings.json');
    expect(await editor.invoke('plugin:fs|read_text_file', { path: settings })).toEqual({
      error: 'No such file or directory (os error 2)',
    });
    expect(await editor.invoke('plugin:fs|mkdir', { path: folder, recursive: true })).toEqual({ ok: null });
    const text = '{\n  "ui.language": "en"\n}';
    expect(await editor.invoke('plugin:fs|write_text_file', { path: settings, data: text })).toEqual({ ok: null });
    expect(readFileSync(settings, 'utf8')).toBe(text);
    expect(await editor.invoke('plugin:fs|read_text_file', { path: settings })).toEqual({ ok: text });

    const outside = scratchFolder();
    symlinkSync(outside, join(folder, 'escape'));
    for (const path of [join(folder, '..', 'notes.txt'), join(folder, 'escape', 'notes.txt')]) {
      const forbidden = { error: `forbidden path: ${path}` };
      expect(await editor.invoke('plugin:fs|write_text_file', { path, data: 'x' })).toEqual(forbidden);
      expect(await editor.invoke('plugin:fs|read_text_file', { path })).toEqual(forbidden);
    }
    expect(existsSync(join(editor.home, 'notes.txt'))).toBe(false);
    expect(existsSync(join(outside, 'notes.txt'))).toBe(false);
  });

  test('grant a document the agent host read, so that it can be saved back', async () => {
    const folder = realpathSync(scratchFolder());
    const doc = join(folder, 'hero.ulo');
    writeFileSync(doc, '{"version":6}');
    expect(await editor.invoke('plugin:fs|write_text_file', { path: doc, data: '{}' })).toEqual({
      error: `forbidden path: ${doc}`,
    });
    expect(await editor.invoke('agent_read_ulo', { path: doc })).toEqual({ ok: '{"version":6}' });
    expect(await editor.invoke('plugin:fs|write_text_file', { path: doc, data: '{}' })).toEqual({ ok: null });
    expect(await editor.invoke('agent_read_ulo', { path: 'rel/x.ulo' })).toEqual({
      error: 'path must be an absolute path to a .ulo file',
    });

    expect(await editor.invoke('agent_write_file', { docPath: doc, rel: 'sprites/run/0.png', bytes: 'AQI=' })).toEqual(
      { ok: join(folder, 'sprites/run/0.png') },
    );
    expect(await editor.invoke('read_dropped_file', { path: join(folder, 'notes.txt') })).toEqual({
      error: 'unsupported file type: txt',
    });
  });

  test('keep the page inside the files the user gave it', async () => {
    const folder = realpathSync(scratchFolder());
    const secret = join(folder, 'secret.txt');
    writeFileSync(secret, 'keep out');
    const picture = join(folder, 'private.png');
    writeFileSync(picture, 'png');
    const stranger = join(folder, 'stranger.ulo');
    writeFileSync(stranger, '{}');

    expect(await editor.invoke('read_dropped_file', { path: `${secret}\u0000.png` })).toEqual({
      error: 'path must be absolute',
    });
    expect(await editor.invoke('read_dropped_file', { path: picture })).toEqual({
      error: `forbidden path: ${picture}`,
    });
    expect(await editor.invoke('agent_read_ulo', { path: `${secret}\u0000.ulo` })).toEqual({
      error: 'path must be an absolute path to a .ulo file',
    });
    symlinkSync(secret, join(folder, 'evil.ulo'));
    expect(await editor.invoke('agent_read_ulo', { path: join(folder, 'evil.ulo') })).toEqual({
      error: 'path must be an absolute path to a .ulo file',
    });
    expect(await editor.invoke('plugin:fs|read_text_file', { path: secret })).toEqual({
      error: `forbidden path: ${secret}`,
    });
    expect(await editor.invoke('agent_write_file', { docPath: stranger, rel: 'x.png', bytes: 'AQ==' })).toEqual({
      error: 'doc path is not an allowed path (open or save the document first)',
    });
    const elsewhere = join(folder, 'new', 'hero.ulo');
    expect(await editor.invoke('agent_write_file', { docPath: elsewhere, rel: 'x.png', bytes: 'AQ==' })).toEqual({
      error: 'doc path is not an allowed path (open or save the document first)',
    });
    expect(existsSync(join(folder, 'x.png'))).toBe(false);
    expect(existsSync(join(folder, 'new'))).toBe(false);
  });

  test('carry clipboard text and answer the window-system commands', async () => {
    expect(await editor.invoke('plugin:clipboard|write_text', { text: 'ウロ 1' })).toEqual({ ok: null });
    expect(await editor.invoke('plugin:clipboard|read_text')).toEqual({ ok: 'ウロ 1' });
    expect(await editor.invoke('set_hand_cursor')).toEqual({ ok: null });
    expect(await editor.invoke('clipboard_file_status')).toEqual({ ok: { kind: 'none' } });
    expect(await editor.invoke('fetch_lospec_palette', { slug: 'Abc' })).toEqual({ error: 'invalid slug: Abc' });
  });
});
