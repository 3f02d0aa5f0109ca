import { describe, expect, it } from 'vitest';
import { createBrowserShell, desktopOnlyMessage } from './browserShell';

describe('browser shell', () => {
  it('refuses host commands and shell services alike', async () => {
    const browser = createBrowserShell();
    await expect(browser.invoke('take_pending_open_files')).rejects.toBe(
      desktopOnlyMessage('take_pending_open_files'),
    );
    await expect(browser.invoke('plugin:fs|read_text_file', { path: '/x' })).rejects.toBe(
      'plugin:fs|read_text_file needs the Ulo Editor desktop app',
    );
  });
});
