import { expect, test } from '@playwright/test';
import { execFileSync } from 'node:child_process';
import { existsSync, mkdirSync, readFileSync, writeFileSync } from 'node:fs';
import { join } from 'node:path';
import { scratchFolder } from './uloeditor';
import { WebDriverSession, editorWindowTitle } from './webDriverSession';

const sleep = (ms: number) => new Promise((r) => setTimeout(r, ms));

function windowInfo(): string | undefined {
  try {
    return execFileSync('xwininfo', ['-name', editorWindowTitle], { encoding: 'utf8', stdio: ['ignore', 'pipe', 'ignore'] });
  } catch {
    return undefined;
  }
}

test('the window opens at its saved size and keeps it when the page destroys it', async () => {
  const home = scratchFolder();
  const stateFile = join(home, '.config', 'com.velko.uloeditor', 'window-state.json');
  mkdirSync(join(home, '.config', 'com.velko.uloeditor'), { recursive: true });
  writeFileSync(stateFile, JSON.stringify({ main: { width: 640, height: 480, x: 30, y: 40, maximized: false } }));

  const editor = await WebDriverSession.start([], { home });
  try {
    const info = windowInfo() ?? '';
    expect(info).toMatch(/Width: 640\s/);
    expect(info).toMatch(/Height: 480\s/);
    expect(info).toMatch(/Absolute upper-left X: {2}30\s/);

    // Posted after the script has returned: the page goes with the window.
    await editor.run(
      `setTimeout(() => window.webkit.messageHandlers.ulo.postMessage({ cmd: 'plugin:window|destroy', args: {} }), 50);`,
    );
    for (let attempt = 0; attempt < 100 && windowInfo() !== undefined; attempt++) await sleep(100);
    expect(windowInfo()).toBeUndefined();
  } finally {
    await editor.close();
  }
  expect(existsSync(stateFile)).toBe(true);
  expect(JSON.parse(readFileSync(stateFile, 'utf8')).main).toEqual({
    width: 640,
    height: 480,
    maximized: false,
    x: 30,
    y: 40,
  });
});
