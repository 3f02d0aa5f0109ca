import { expect, test } from '@playwright/test';
import { execFileSync } from 'node:child_process';
import { join } from 'node:path';
import { editorWindowId, WebDriverSession } from './webDriverSession';

const sleep = (ms: number) => new Promise((resolve) => setTimeout(resolve, ms));

test('the page takes the window’s close request over and then lets the window go', async () => {
  const editor = await WebDriverSession.start();
  try {
    // Hold the close request back from the page's own handler until the test lets it through.
    await editor.run(`
      while (!document.querySelector('[data-editor-root]')) await new Promise((resolve) => setTimeout(resolve, 50));
      await new Promise((resolve) => setTimeout(resolve, 300));
      const deliver = window.__uloShellEmit;
      window.__closeRequests = 0;
      window.__uloShellEmit = (event, payload) => {
        if (event === 'ulo://close-requested') window.__closeRequests++;
        else deliver(event, payload);
      };
      window.__deliverCloseRequest = () => deliver('ulo://close-requested', 'null');`);

    const id = editorWindowId();
    expect(id).not.toBeNull();
    execFileSync('/usr/bin/python3', [join(import.meta.dirname, 'askWindowToClose.py'), id!]);
    await expect.poll(() => editor.run<number>('return window.__closeRequests;')).toBe(1);
    // The page listens, so the host leaves the closing to it.
    expect(editorWindowId()).toBe(id);

    await editor.run('window.__deliverCloseRequest();').catch(() => undefined);
    for (let attempt = 0; attempt < 100 && editorWindowId() !== null; attempt++) await sleep(100);
    expect(editorWindowId()).toBeNull();
  } finally {
    await editor.close();
  }
});
