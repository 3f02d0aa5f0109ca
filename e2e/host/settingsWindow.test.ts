import { expect, test } from '@playwright/test';
import { existsSync, mkdirSync, readFileSync, writeFileSync } from 'node:fs';
import { createServer, type Server } from 'node:net';
import { join } from 'node:path';
import { mcpRoad } from './agentRoads';
import { endpointOf } from './toolServerEndpoint';
import { scratchFolder } from './uloeditor';
import { WebDriverSession } from './webDriverSession';
import { clickMenuRow } from './windowInput';

/*
 * The settings dialog in the application: a shortcut rebound by real key input is in the settings
 * file and works after a restart; with the preferred port taken, the AI Agent page names the port
 * the tool server really got, and that address answers.
 */

const control = '\uE009';
const escape = '\uE00C';

async function until<T>(read: () => T | Promise<T>, holds: (value: T) => boolean): Promise<T> {
  let value = await read();
  for (let waited = 0; !holds(value) && waited < 30_000; waited += 100) {
    await new Promise((done) => setTimeout(done, 100));
    value = await read();
  }
  return value;
}

function textOf(editor: WebDriverSession, selector: string): Promise<string | null> {
  return editor.run<string | null>(`return document.querySelector(${JSON.stringify(selector)})?.textContent ?? null;`);
}

/** Whether the Edit menu's row is enabled, read from the open menu and closed again. */
async function editRowEnabled(editor: WebDriverSession, row: string): Promise<boolean> {
  await editor.click(`//*[@data-slot='menubar']//button[normalize-space(.)='Edit']`);
  const enabled = await until(
    () => editor.run<boolean | null>(`const row = document.querySelector('[data-menu-row="${row}"]'); return row ? !row.disabled : null;`),
    (value) => value !== null,
  );
  await editor.pressKeys(escape);
  return enabled === true;
}

function hold(port: number): Promise<Server | undefined> {
  return new Promise((resolveHold) => {
    const server = createServer();
    server.once('error', () => resolveHold(undefined));
    server.listen(port, '127.0.0.1', () => resolveHold(server));
  });
}

/**
 * Holds the port once it is free: an editor that just closed (this test's own, or the test's
 * before) can keep it a moment after it ended. Undefined while another program keeps holding it.
 */
async function holdOnceFree(port: number): Promise<Server | undefined> {
  for (let attempt = 0; attempt < 100; attempt++) {
    const server = await hold(port);
    if (server) return server;
    await new Promise((done) => setTimeout(done, 100));
  }
  return undefined;
}

test('Undo rebound to Ctrl+U in the keymap editor is in settings.json and undoes after a restart', async () => {
  test.setTimeout(240_000);
  const home = scratchFolder();
  const settingsFile = join(home, '.uloeditor', 'settings.json');
  let editor = await WebDriverSession.start([], { home });
  try {
    await clickMenuRow(editor, 'File', 'Settings');
    await editor.click(`//button[@data-settings-category='keymap']`);
    await editor.click(`//button[@aria-label='Change shortcut for Undo']`);
    expect(await until(() => textOf(editor, '[data-keymap-row="edit.undo"] button'), (text) => text?.startsWith('Press a key') ?? false)).toMatch(/^Press a key/);
    await editor.pressKeys(control, 'u');
    expect(await until(() => textOf(editor, '[data-keymap-row="edit.undo"] button'), (text) => text === 'Ctrl+U')).toBe('Ctrl+U');
    const stored = await until(
      () => (existsSync(settingsFile) ? readFileSync(settingsFile, 'utf8') : ''),
      (text) => text.includes('keymap.edit.undo'),
    );
    expect(JSON.parse(stored)['keymap.edit.undo']).toEqual(['Mod+U']);
    await editor.pressKeys(escape);
  } finally {
    await editor.close();
  }

  editor = await WebDriverSession.start([], { home });
  try {
    const stage = await until(
      () =>
        editor.run<{ x: number; y: number; w: number } | null>(`
          const box = document.querySelector('[data-stage-canvas]')?.getBoundingClientRect();
          return box && box.width > 0 ? { x: box.left, y: box.top, w: box.width } : null;`),
      (box) => box !== null,
    );
    const at = (fraction: number) => ({ x: stage!.x + stage!.w * fraction, y: stage!.y + stage!.w * 0.5 });
    await editor.drag([at(0.3), at(0.5), at(0.7)]);
    expect(await until(() => editRowEnabled(editor, 'edit.undo'), (enabled) => enabled)).toBe(true);
    expect(await editRowEnabled(editor, 'edit.redo')).toBe(false);

    // Ctrl+Z no longer undoes; Ctrl+U does.
    await editor.pressKeys(control, 'z');
    expect(await editRowEnabled(editor, 'edit.redo')).toBe(false);
    await editor.pressKeys(control, 'u');
    expect(await until(() => editRowEnabled(editor, 'edit.redo'), (enabled) => enabled)).toBe(true);
  } finally {
    await editor.close();
  }
});

test('with port 20514 taken, the AI Agent page warns and names the port the tool server got, which answers tools/list', async () => {
  test.setTimeout(180_000);
  // Editors of other test runs on this machine may hold the port already, which takes it as well;
  // should one let it go while this editor starts, the start is tried again.
  let taken: Server | undefined;
  let editor: WebDriverSession | undefined;
  let endpoint: Awaited<ReturnType<typeof endpointOf>> | undefined;
  for (let attempt = 0; attempt < 5 && endpoint === undefined; attempt++) {
    taken ??= await holdOnceFree(20514);
    editor = await WebDriverSession.start();
    const got = await endpointOf(editor);
    if (got.port !== 20514) endpoint = got;
    else await editor.close();
  }
  expect(endpoint, 'the tool server never had to move off port 20514').toBeDefined();
  try {
    if (!editor || !endpoint) return;
    await clickMenuRow(editor, 'File', 'Settings');
    await editor.click(`//button[@data-settings-category='agent']`);
    const warning = await until(() => textOf(editor, '[data-agent-warning="portFallback"]'), (text) => text !== null);
    expect(warning).toBe(
      `The default port was taken, so this session listens on port ${endpoint.port}. If you registered a different URL, re-register it.`,
    );
    const url = await textOf(editor, '[data-register="other"] code');
    expect(url).toBe(`http://127.0.0.1:${endpoint.port}/mcp`);
    expect(await textOf(editor, '[data-register="claude"] code')).toBe(`claude mcp add --scope user --transport http uloeditor ${url}`);

    const road = await mcpRoad(url!);
    try {
      expect((await road.listTools()).map((tool) => tool.name)).toContain('ulo_describe');
    } finally {
      await road.close();
    }
  } finally {
    await editor?.close();
    taken?.close();
  }
});

test('the about box lists the licences of what the application ships, the native libraries among them', async () => {
  test.setTimeout(120_000);
  // Each stage is a named step, so that a run that times out on a loaded machine says where.
  const editor = await test.step('start the editor', () => WebDriverSession.start());
  try {
    await test.step('open the licence list from the about box', async () => {
      await clickMenuRow(editor, 'File', 'About Ulo Editor');
      await editor.click(`//button[@data-open-licences]`);
    });
    const names = await test.step('read the listed components', () =>
      until(
        () => editor.run<string[]>(`return [...document.querySelectorAll('[data-licence-entry]')].map((row) => row.dataset.licenceEntry);`),
        (found) => found.length > 0,
      ),
    );
    expect(names).toEqual(expect.arrayContaining(['react', 'react-dom', 'libwebkit2gtk-4.1-0', 'libgtk-3-0', 'libstdc++6']));
    await test.step('open the web view library\'s licence text', () => editor.click(`//*[@data-licence-entry='libwebkit2gtk-4.1-0']/summary`));
    const licence = await test.step('read its text', () =>
      until(() => textOf(editor, `[data-licence-entry='libwebkit2gtk-4.1-0'] pre`), (text) => (text ?? '').length > 0),
    );
    expect(licence).toMatch(/License/);
  } finally {
    await editor.close();
  }
});

for (const [theme, ink] of [
  ['light', '#14141a'],
  ['dark', '#ffffff'],
] as const) {
  test(`the about box draws the wordmark from its picture in the ${theme} theme`, async () => {
    const home = scratchFolder();
    mkdirSync(join(home, '.uloeditor'), { recursive: true });
    writeFileSync(join(home, '.uloeditor', 'settings.json'), JSON.stringify({ 'appearance.theme': theme }));
    const editor = await WebDriverSession.start([], { home });
    try {
      await clickMenuRow(editor, 'File', 'About Ulo Editor');
      const shown = await until(
        () =>
          editor.run<{ width: number; height: number; drawn: number; picture: string }[]>(
            `const marks = [...document.querySelectorAll('[data-about] img[alt="Ulo Editor"]')].filter((img) => img.getClientRects().length > 0);
             return Promise.all(marks.map(async (img) => ({
               width: img.width, height: img.height, drawn: img.complete ? img.naturalWidth : 0,
               picture: await (await fetch(img.src)).text(),
             })));`,
          ),
        (marks) => marks.length === 1 && marks[0].drawn > 0,
      );
      expect(shown.map(({ width, height }) => ({ width, height }))).toEqual([{ width: 160, height: 24 }]);
      expect(shown[0].picture).toContain(`fill="${ink}"`);
    } finally {
      await editor.close();
    }
  });
}
