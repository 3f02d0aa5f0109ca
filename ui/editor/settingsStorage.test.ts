import { describe, expect, it } from 'vitest';
import { createBrowserShell } from '../shell/browserShell';
import { createFakeShell } from '../shell/fakeShell';
import { createMemoryStorage } from './memoryStorage';
import { browserSettingsKey, legacyPickerModeKey, settingsStorage } from './settingsStorage';

function hostWithHome(home: string) {
  const fake = createFakeShell();
  fake.reply('plugin:path|resolve_directory', { result: home });
  fake.reply('plugin:fs|mkdir', { result: null });
  fake.reply('plugin:fs|write_text_file', { result: null });
  return fake;
}

describe('settings storage', () => {
  it('writes the settings file in the settings folder of the home folder, making the folder first', async () => {
    const fake = hostWithHome('/home/ann/');
    const local = createMemoryStorage();
    await settingsStorage(fake, local).saveText('{}\n');
    expect(fake.calls).toEqual([
      { cmd: 'plugin:path|resolve_directory', args: { directory: 'home' } },
      { cmd: 'plugin:fs|mkdir', args: { path: '/home/ann/.uloeditor', recursive: true } },
      { cmd: 'plugin:fs|write_text_file', args: { path: '/home/ann/.uloeditor/settings.json', data: '{}\n' } },
    ]);
    expect(local.entries.size).toBe(0);
  });

  it('reads the settings file, and nothing when it cannot be read', async () => {
    const fake = hostWithHome('/home/ann');
    fake.reply('plugin:fs|read_text_file', (args) => {
      if (args.path !== '/home/ann/.uloeditor/settings.json') throw 'wrong path';
      return '{"a":1}';
    });
    const storage = settingsStorage(fake, createMemoryStorage({ [browserSettingsKey]: '{"b":2}' }));
    expect(await storage.loadText()).toBe('{"a":1}');
    fake.reply('plugin:fs|read_text_file', { error: 'No such file or directory (os error 2)' });
    expect(await storage.loadText()).toBeNull();
  });

  it('asks for the home folder until it is known, and fails to save without one', async () => {
    const fake = createFakeShell();
    fake.reply('plugin:path|resolve_directory', { error: 'cannot resolve home dir' });
    const storage = settingsStorage(fake, null);
    expect(await storage.loadText()).toBeNull();
    await expect(storage.saveText('{}')).rejects.toBe('cannot resolve home dir');
    fake.reply('plugin:path|resolve_directory', { result: 'relative/home' });
    await expect(storage.saveText('{}')).rejects.toThrow('the shell named no home folder');
    expect(fake.calls.filter((call) => call.cmd === 'plugin:fs|write_text_file')).toHaveLength(0);
  });

  it('keeps the settings in local storage in a plain browser', async () => {
    const local = createMemoryStorage();
    const storage = settingsStorage(createBrowserShell(), local);
    expect(await storage.loadText()).toBeNull();
    await storage.saveText('{"x":1}\n');
    expect(local.getItem(browserSettingsKey)).toBe('{"x":1}\n');
    expect(await storage.loadText()).toBe('{"x":1}\n');
    await expect(settingsStorage(createBrowserShell(), null).saveText('{}')).rejects.toThrow();
    expect(await settingsStorage(createBrowserShell(), createMemoryStorage({}, true)).loadText()).toBeNull();
  });

  it('reads and removes the legacy picker mode from local storage in either place', () => {
    for (const port of [createBrowserShell(), createFakeShell()]) {
      const local = createMemoryStorage({ [legacyPickerModeKey]: 'hsv' });
      const storage = settingsStorage(port, local);
      expect(storage.readLegacyPickerMode()).toBe('hsv');
      storage.removeLegacyPickerMode();
      expect(storage.readLegacyPickerMode()).toBeNull();
    }
    expect(settingsStorage(createBrowserShell(), createMemoryStorage({}, true)).readLegacyPickerMode()).toBeNull();
  });
});
