import { expect, test } from '@playwright/test';
import { copyFileSync, mkdirSync, readFileSync, realpathSync, rmSync, writeFileSync } from 'node:fs';
import { join, resolve } from 'node:path';
import { createDocument } from '../../ui/core/document/createDocument';
import { toDocumentFile } from '../../ui/core/document/toDocumentFile';
import { runEditor, scratchFolder } from './uloeditor';
import { activateTab, exposeRootObjects, tabStates } from './rootObjects';
import { answerSaveDialog, xdotool } from './saveDialog';
import { WebDriverSession } from './webDriverSession';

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

/** The notice the status bar shows, or null. */
const noticeText = (editor: WebDriverSession) =>
  editor.run<string | null>(`return document.querySelector('footer [role=status]')?.textContent ?? null;`);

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
    expect(await noticeText(editor)).toBe((refusal as { error: string }).error);
    expect((await tabStates(editor)).dirty).toEqual(['held.ulo']);
  } finally {
    await editor.close();
  }
});
