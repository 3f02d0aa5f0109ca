import { expect, test } from '@playwright/test';
import { realpathSync, writeFileSync } from 'node:fs';
import { join } from 'node:path';
import { createDocument } from '../../ui/core/document/createDocument';
import { toDocumentFile } from '../../ui/core/document/toDocumentFile';
import { exposeRootObjects, tabStates } from './rootObjects';
import { runEditor, scratchFolder } from './uloeditor';
import { WebDriverSession } from './webDriverSession';

const sleep = (ms: number) => new Promise((r) => setTimeout(r, ms));

/** Records every host event the page receives, from now on. */
async function recordEvents(editor: WebDriverSession): Promise<void> {
  await editor.run(`
    const deliver = window.__uloShellEmit;
    window.__seenEvents = [];
    window.__uloShellEmit = (event, payload) => {
      window.__seenEvents.push({ event, payload: JSON.parse(payload) });
      deliver(event, payload);
    };`);
}

async function eventsNamed(editor: WebDriverSession, name: string): Promise<unknown[]> {
  for (let attempt = 0; attempt < 100; attempt++) {
    const seen = await editor.run<{ event: string; payload: unknown }[]>('return window.__seenEvents;');
    const matching = seen.filter((e) => e.event === name).map((e) => e.payload);
    if (matching.length > 0) return matching;
    await sleep(100);
  }
  return [];
}

test('documents from the command line wait for the page, and a second start hands its documents over', async () => {
  const folder = realpathSync(scratchFolder());
  const [first, second, third] = ['first.ulo', 'Second.ULO', 'third.ulo'].map((name) => {
    const path = join(folder, name);
    writeFileSync(path, JSON.stringify(toDocumentFile(createDocument(2, 2))));
    return path;
  });
  const editor = await WebDriverSession.start([first, join(folder, 'missing.ulo'), join(folder, 'notes.txt')]);
  try {
    await exposeRootObjects(editor);
    // The page takes the waiting list at start and opens what the host let through, in place of the
    // untitled document it started with.
    await expect.poll(async () => (await tabStates(editor)).titles).toEqual(['first.ulo']);
    expect(await editor.invoke('take_pending_open_files')).toEqual({ ok: [] });
    expect(await editor.invoke('plugin:fs|write_text_file', { path: first, data: '{"saved":1}' })).toEqual({
      ok: null,
    });

    await recordEvents(editor);
    const later = await runEditor([second, 'picture.png', third], {
      cwd: folder,
      env: { HOME: editor.home, XDG_RUNTIME_DIR: editor.runtimeDir },
    });
    expect(later).toEqual({ code: 0, stdout: '', stderr: '' });
    expect(await eventsNamed(editor, 'ulo://open-files')).toEqual([[second, third]]);
    await expect.poll(async () => (await tabStates(editor)).titles).toEqual(['first.ulo', 'Second.ULO', 'third.ulo']);
    // The page drained the list when the event came.
    expect(await editor.invoke('take_pending_open_files')).toEqual({ ok: [] });
    expect(await editor.invoke('plugin:fs|write_text_file', { path: third, data: '{}' })).toEqual({ ok: null });
  } finally {
    await editor.close();
  }
});

test('a document beyond the size any picture may have opens from the command line as File ▸ Open would open it', async () => {
  // Reading 64 MiB through the page takes a while on a busy machine.
  test.setTimeout(240_000);
  const path = join(realpathSync(scratchFolder()), 'large.ulo');
  // A small document padded with blanks past the 64 MiB a dropped picture may have.
  const text = JSON.stringify(toDocumentFile(createDocument(2, 2)));
  writeFileSync(path, text + ' '.repeat(64 * 1024 * 1024 + 1024 - text.length));
  const editor = await WebDriverSession.start([path]);
  try {
    await exposeRootObjects(editor);
    await expect.poll(async () => (await tabStates(editor)).titles, { timeout: 180_000 }).toEqual(['large.ulo']);
    expect(await editor.run('return document.querySelector("footer [role=status]")?.textContent ?? "";')).not.toMatch(
      /Could not load/,
    );
  } finally {
    await editor.close();
  }
});
