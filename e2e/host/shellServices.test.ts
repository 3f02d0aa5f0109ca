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

    expect(await editor.invoke('agent_write_file', { docPath: doc, rel: 'sprites/run/0.png', bytes: [1, 2] })).toEqual(
      { ok: join(folder, 'sprites/run/0.png') },
    );
    expect(await editor.invoke('read_dropped_file', { path: join(folder, 'notes.txt') })).toEqual({
      error: 'unsupported file type: txt',
    });
  });

  test('carry clipboard text and answer the window-system commands', async () => {
    expect(await editor.invoke('plugin:clipboard|write_text', { text: 'ウロ 1' })).toEqual({ ok: null });
    expect(await editor.invoke('plugin:clipboard|read_text')).toEqual({ ok: 'ウロ 1' });
    expect(await editor.invoke('set_hand_cursor')).toEqual({ ok: null });
    expect(await editor.invoke('clipboard_file_status')).toEqual({ ok: { kind: 'none' } });
    expect(await editor.invoke('fetch_lospec_palette', { slug: 'Abc' })).toEqual({ error: 'invalid slug: Abc' });
  });
});
