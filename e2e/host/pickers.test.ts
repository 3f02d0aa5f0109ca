import { expect, test } from '@playwright/test';
import { execFileSync } from 'node:child_process';
import { realpathSync } from 'node:fs';
import { join } from 'node:path';
import { scratchFolder } from './uloeditor';
import { WebDriverSession, editorWindowTitle } from './webDriverSession';

const sleep = (ms: number) => new Promise((r) => setTimeout(r, ms));

function xdotool(...args: string[]): string {
  return execFileSync('xdotool', args, { encoding: 'utf8' });
}

/** Starts a command in the page without waiting; its settlement is collected by `settled`. */
async function start(editor: WebDriverSession, cmd: string, args: Record<string, unknown> = {}): Promise<void> {
  await editor.run(
    `window.__settled = undefined;
     window.webkit.messageHandlers.ulo.postMessage({ cmd: args[0], args: args[1] })
       .then((reply) => (window.__settled = { ok: JSON.parse(reply) }), (e) => (window.__settled = { error: e.message }));`,
    cmd,
    args,
  );
}

/**
 * Repeats `act` until the started command settles: an input that comes before the window system
 * is ready for it changes nothing, so trying again is safe.
 */
async function untilSettled(editor: WebDriverSession, act: () => void): Promise<unknown> {
  for (let attempt = 0; attempt < 50; attempt++) {
    act();
    await sleep(200);
    const value = await editor.run<unknown>('return window.__settled ?? null;');
    if (value !== null) return value;
  }
  return undefined;
}

test.describe('pickers', () => {
  let editor: WebDriverSession;
  test.beforeAll(async () => {
    editor = await WebDriverSession.start();
  });
  test.afterAll(async () => {
    await editor?.close();
  });

  test('the screen colour sampler picks the pixel under a click', async () => {
    // A cover over the whole page, above the editor's own frame.
    await editor.run(`const cover = document.createElement('div');
      cover.style.cssText = 'position: fixed; inset: 0; z-index: 2147483647; background: #12ab34';
      document.body.append(cover);
      await new Promise((painted) => requestAnimationFrame(() => requestAnimationFrame(painted)));`);
    const geometry = execFileSync('xwininfo', ['-name', editorWindowTitle], { encoding: 'utf8' });
    const x = Number(/Absolute upper-left X:\s+(\d+)/.exec(geometry)![1]) + 400;
    const y = Number(/Absolute upper-left Y:\s+(\d+)/.exec(geometry)![1]) + 300;
    await start(editor, 'sample_screen_color');
    xdotool('mousemove', String(x), String(y));
    expect(await untilSettled(editor, () => xdotool('click', '1'))).toEqual({ ok: '#12ab34' });

    await start(editor, 'sample_screen_color');
    expect(await untilSettled(editor, () => xdotool('key', 'Escape'))).toEqual({ ok: null });
  });

  test('a path chosen in the save dialog joins the scope', async () => {
    const folder = realpathSync(scratchFolder());
    const chosen = join(folder, 'sheet.png');
    await start(editor, 'plugin:dialog|save', {
      defaultPath: 'untitled.png',
      filters: [{ name: 'PNG Image', extensions: ['png'] }],
    });
    const dialog = xdotool('search', '--sync', '--name', '^Save$').trim().split('\n')[0];
    xdotool('windowfocus', '--sync', dialog);
    xdotool('key', '--clearmodifiers', 'ctrl+a');
    xdotool('type', '--delay', '20', chosen);
    expect(await untilSettled(editor, () => xdotool('key', 'Return'))).toEqual({ ok: chosen });
    expect(await editor.invoke('plugin:fs|write_file', { path: chosen, data: 'iVA=' })).toEqual({ ok: null });
    expect(await editor.invoke('plugin:fs|write_file', { path: join(folder, 'other.png'), data: 'AQ==' })).toEqual({
      error: `forbidden path: ${join(folder, 'other.png')}`,
    });
  });
});
