import { expect, test } from '@playwright/test';
import { execFileSync } from 'node:child_process';
import { copyFileSync, mkdirSync, readFileSync, realpathSync, rmSync, writeFileSync } from 'node:fs';
import { join, resolve } from 'node:path';
import { createDocument } from '../../ui/core/document/createDocument';
import { toDocumentFile } from '../../ui/core/document/toDocumentFile';
import { runEditor, scratchFolder } from './uloeditor';
import { activateTab, exposeRootObjects, tabStates } from './rootObjects';
import { WebDriverSession } from './webDriverSession';
import { answerSaveDialog, noticeText, noticeWhen, xdotool } from './windowInput';

const sleep = (ms: number) => new Promise((r) => setTimeout(r, ms));
const control = '\uE009';
const sample = resolve(import.meta.dirname, '../../samples/hero.ulo');

function writeDocument(folder: string, name: string, width: number): string {
  const path = join(folder, name);
  writeFileSync(path, JSON.stringify(toDocumentFile(createDocument(width, 4)), null, 2));
  return path;
}

/** Waits until the page's tabs satisfy `holds`; the last state seen comes back either way. */
async function tabsWhen(
  editor: WebDriverSession,
  holds: (tabs: Awaited<ReturnType<typeof tabStates>>) => boolean,
): Promise<Awaited<ReturnType<typeof tabStates>>> {
  let tabs = await tabStates(editor);
  for (let attempt = 0; attempt < 100 && !holds(tabs); attempt++) {
    await sleep(100);
    tabs = await tabStates(editor);
  }
  return tabs;
}

/** Starts a flow of `window.__root.flows` without waiting; `settledFlow` collects its result. */
async function startFlow(editor: WebDriverSession, flow: string): Promise<void> {
  await editor.run(`window.__settled = undefined;
    window.__root.flows[args[0]]().then((value) => (window.__settled = { value }), (error) => (window.__settled = { error: String(error) }));`, flow);
}

async function settledFlow(editor: WebDriverSession): Promise<unknown> {
  for (let attempt = 0; attempt < 100; attempt++) {
    const settled = await editor.run<unknown>('return window.__settled ?? null;');
    if (settled !== null) return settled;
    await sleep(100);
  }
  return undefined;
}

test('a document from the command line opens, is edited and saved back in place; a second start opens its document in this window', async () => {
  const folder = realpathSync(scratchFolder());
  const first = writeDocument(folder, 'first.ulo', 4);
  const second = writeDocument(folder, 'second.ulo', 6);
  const editor = await WebDriverSession.start([first]);
  try {
    await exposeRootObjects(editor);
    expect(await tabsWhen(editor, (tabs) => tabs.active === 'first.ulo')).toEqual({
      titles: ['first.ulo'],
      active: 'first.ulo',
      dirty: [],
    });
    const drawn = await editor.run<boolean>(`const { editor } = window.__root;
      return editor.runOp({ op: 'drawPixels', layerId: editor.activeLayerId, pixels: [{ x: 1, y: 2, color: '#ff0000' }] }).ok;`);
    expect(drawn).toBe(true);
    expect((await tabStates(editor)).dirty).toEqual(['first.ulo']);

    await editor.pressKeys(control, 's');
    expect((await tabsWhen(editor, (tabs) => tabs.dirty.length === 0)).dirty).toEqual([]);
    const expected = await editor.run<string>('return JSON.stringify(window.__root.editor.serialize(), null, 2);');
    expect(readFileSync(first, 'utf8')).toBe(expected);
    expect(expected).toContain('#ff0000');

    const later = await runEditor([second], { cwd: folder, env: { HOME: editor.home, XDG_RUNTIME_DIR: editor.runtimeDir } });
    expect(later).toEqual({ code: 0, stdout: '', stderr: '' });
    expect(await tabsWhen(editor, (tabs) => tabs.active === 'second.ulo')).toEqual({
      titles: ['first.ulo', 'second.ulo'],
      active: 'second.ulo',
      dirty: [],
    });
  } finally {
    await editor.close();
  }
});

test('a PNG exported through the save dialog is byte for byte the batch export of the same frame', async () => {
  const folder = realpathSync(scratchFolder());
  const doc = join(folder, 'hero.ulo');
  copyFileSync(sample, doc);
  const editor = await WebDriverSession.start([doc]);
  try {
    await exposeRootObjects(editor);
    expect((await tabsWhen(editor, (tabs) => tabs.active === 'hero.ulo')).active).toBe('hero.ulo');
    const chosen = join(folder, 'from-dialog.png');
    await startFlow(editor, 'exportPng');
    answerSaveDialog(chosen);
    expect(await settledFlow(editor)).toEqual({ value: chosen });
  } finally {
    await editor.close();
  }
  const batch = await runEditor(['-b', doc, '--kind', 'png']);
  expect(batch).toEqual({ code: 0, stdout: `${join(folder, 'hero.png')}\n`, stderr: '' });
  expect(readFileSync(join(folder, 'from-dialog.png')).equals(readFileSync(join(folder, 'hero.png')))).toBe(true);
});

test('a save that fails shows a notice and keeps the changes unsaved; a closed save dialog shows none', async () => {
  const folder = realpathSync(scratchFolder());
  const doc = writeDocument(folder, 'held.ulo', 4);
  const editor = await WebDriverSession.start([doc]);
  try {
    await exposeRootObjects(editor);
    expect((await tabsWhen(editor, (tabs) => tabs.active === 'held.ulo')).active).toBe('held.ulo');

    // A never-saved tab asks where; Escape closes the dialog and nothing is said. (The document from
    // the command line took the place of the first untitled one, so this is the second.)
    await editor.run('window.__root.tabs.newTab();');
    expect((await tabsWhen(editor, (tabs) => tabs.active === 'untitled-2')).active).toBe('untitled-2');
    await startFlow(editor, 'saveActive');
    const dialog = xdotool('search', '--sync', '--name', '^Save$').trim().split('\n')[0];
    xdotool('windowfocus', '--sync', dialog);
    xdotool('key', 'Escape');
    expect(await settledFlow(editor)).toEqual({ value: null });
    expect(await noticeText(editor)).toBeNull();

    // The document's file has become a folder: writing it back fails, and the user is told so.
    await activateTab(editor, 'held.ulo');
    expect((await tabsWhen(editor, (tabs) => tabs.active === 'held.ulo')).active).toBe('held.ulo');
    await editor.run(`const { editor } = window.__root;
      editor.runOp({ op: 'drawPixels', layerId: editor.activeLayerId, pixels: [{ x: 0, y: 0, color: '#00ff00' }] });`);
    rmSync(doc);
    mkdirSync(doc);
    const refusal = await editor.invoke('plugin:fs|write_file', { path: doc, data: 'AA==' });
    expect(refusal).toHaveProperty('error');
    await startFlow(editor, 'saveActive');
    expect(await settledFlow(editor)).toEqual({ value: null });
    const refused = (refusal as { error: string }).error;
    expect(await noticeWhen(editor, (notice) => notice === refused)).toBe(refused);
    expect((await tabStates(editor)).dirty).toEqual(['held.ulo']);
  } finally {
    await editor.close();
  }
});

test('a save beyond the file-size limit fails with its error and a notice, and the editor lives on', async () => {
  const folder = realpathSync(scratchFolder());
  const doc = writeDocument(folder, 'large.ulo', 4);
  const before = readFileSync(doc, 'utf8');
  // Without the time-lapse recording, whose appends would meet the same limit and say so too, the save
  // is the only write.
  const home = scratchFolder();
  mkdirSync(join(home, '.uloeditor'), { recursive: true });
  writeFileSync(join(home, '.uloeditor', 'settings.json'), JSON.stringify({ 'timelapse.record': false }));
  const editor = await WebDriverSession.start([doc], { home });
  try {
    await exposeRootObjects(editor);
    expect((await tabsWhen(editor, (tabs) => tabs.active === 'large.ulo')).active).toBe('large.ulo');
    // The editor's own process gets a limit of 64 KiB per file, as a shell's "ulimit -f" sets it; its
    // web process, started before, keeps working without one.
    execFileSync('prlimit', [`--pid=${editor.editorPid()}`, '--fsize=65536']);
    // Two layers of noise in 200 colours: a document whose file no longer fits the limit.
    const drawn = await editor.run<unknown>(`const { editor } = window.__root;
      const colours = Array.from({ length: 200 }, (_, k) => '#' + (k * 83 + 17).toString(16).padStart(6, '0').slice(-6));
      let seed = 1;
      const next = () => (seed = (seed * 1103515245 + 12345) & 0x7fffffff) >> 16;
      const pixels = Array.from({ length: 200 * 200 }, (_, k) => ({ x: k % 200, y: Math.floor(k / 200), color: colours[next() % 200] }));
      const resized = editor.runOp({ op: 'resizeCanvas', width: 200, height: 200 });
      const drawn = resized.ok ? editor.runOp({ op: 'drawPixels', layerId: editor.activeLayerId, palette: 'add', pixels }) : resized;
      const result = drawn.ok ? editor.runOp({ op: 'duplicateLayer', layerId: editor.activeLayerId }) : drawn;
      return result.ok ? 'drawn' : result.error;`);
    expect(drawn).toBe('drawn');
    await startFlow(editor, 'saveActive');
    expect(await settledFlow(editor)).toEqual({ value: null });
    expect(await noticeWhen(editor, (notice) => notice === 'File too large (os error 27)')).toBe('File too large (os error 27)');
    expect((await tabStates(editor)).dirty).toEqual(['large.ulo']);
    expect(readFileSync(doc, 'utf8')).toBe(before);
    // The editor still answers.
    expect(await editor.invoke('mcp_endpoint')).toHaveProperty('ok');
  } finally {
    await editor.close();
  }
});
