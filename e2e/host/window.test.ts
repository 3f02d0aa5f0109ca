import { expect, test } from '@playwright/test';
import { execFileSync } from 'node:child_process';
import { WebDriverSession } from './webDriverSession';

function windowInfo(title: string): string {
  return execFileSync('xwininfo', ['-name', title], { encoding: 'utf8' });
}

test.describe('the editor window', () => {
  let editor: WebDriverSession;
  test.beforeAll(async () => {
    // A plain locale, so that the interface speaks English.
    editor = await WebDriverSession.start([], { env: { LANG: 'C.UTF-8', LANGUAGE: '', LC_ALL: '' } });
  });
  test.afterAll(async () => {
    await editor?.close();
  });

  test('is mapped at 800 × 600 with its title', () => {
    const info = windowInfo('Ulo Editor - Pixel Editor');
    expect(info).toContain('Map State: IsViewable');
    expect(info).toMatch(/Width: 800\s/);
    expect(info).toMatch(/Height: 600\s/);
  });

  test('shows the interface served from the embedded table', async () => {
    expect(await editor.url()).toBe('ulo://localhost/index.html');
    const page = await editor.run<{ title: string; root: boolean; entry: string }>(
      `while (document.readyState !== 'complete') await new Promise((resolve) => setTimeout(resolve, 20));
       return { title: document.title, root: !!document.getElementById('root'), entry: typeof window.__uloShellEmit };`,
    );
    // The entry point exists only when the bundled code ran under the page's policy.
    expect(page).toEqual({ title: 'Ulo Editor', root: true, entry: 'function' });
    const unknown = await editor.run<string>(`return (await fetch('/no/such/file')).text();`);
    expect(unknown).toContain('<div id="root"></div>');
  });

  test('mounts the editor, whose frame paints the window', async () => {
    const page = await editor.run<{ tabs: string | null; testHooks: string[] }>(`
      while (!document.querySelector('[data-editor-root]')) await new Promise((resolve) => setTimeout(resolve, 50));
      await new Promise((resolve) => requestAnimationFrame(() => requestAnimationFrame(resolve)));
      return {
        tabs: document.querySelector('[role=tablist]')?.getAttribute('aria-label') ?? null,
        testHooks: [typeof window.__uloTest, typeof window.__uloFakeShell],
      };`);
    // The shipped bundle carries no test hook.
    expect(page).toEqual({ tabs: 'Document tabs', testHooks: ['undefined', 'undefined'] });

    // What the window shows on the display: the tab strip's lower edge runs across the painted frame
    // (the regions below it are checked one by one in windowLayout.test.ts).
    const info = windowInfo('Ulo Editor - Pixel Editor');
    const id = /Window id: (0x[0-9a-f]+)/.exec(info)![1];
    const width = Number(/Width: (\d+)/.exec(info)![1]);
    const shown = execFileSync('import', ['-window', id, '-depth', '8', 'rgba:-'], { maxBuffer: 64 << 20 });
    const pixel = (x: number, y: number) => [...shown.subarray((y * width + x) * 4, (y * width + x + 1) * 4)];
    const paper = [255, 255, 255, 255];
    for (const x of [0, width >> 1, width - 1]) {
      expect(pixel(x, 10)).toEqual(paper);
      expect(pixel(x, 31)).toEqual([0xe0, 0xe2, 0xe8, 255]);
    }
  });

  test("refuses inline scripts through the page's policy", async () => {
    const ran = await editor.run<boolean>(`
      const script = document.createElement('script');
      script.textContent = 'window.__inlineScriptRan = true';
      document.body.appendChild(script);
      await new Promise((resolve) => setTimeout(resolve, 100));
      return window.__inlineScriptRan === true;`);
    expect(ran).toBe(false);
  });

  test('answers commands with the exact messages', async () => {
    expect(await editor.invoke('Take_pending_open_files')).toEqual({
      error: 'Command Take_pending_open_files not found',
    });
    expect(await editor.invoke('batch_finish', { code: 0 })).toEqual({
      error: 'invalid args `out` for command `batch_finish`: command batch_finish missing required key out',
    });
    expect(await editor.invoke('batch_args')).toEqual({ ok: null });
    expect(await editor.invoke('batch_write_file', { root: '/tmp', rel: 'a', bytes: '' })).toEqual({
      error: 'batch_write_file is only available in batch mode',
    });
  });
});
