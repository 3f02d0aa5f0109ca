import { expect, test } from '@playwright/test';
import { execFileSync, spawnSync } from 'node:child_process';
import { chmodSync, existsSync, mkdirSync, readdirSync, readFileSync, realpathSync, statSync, writeFileSync } from 'node:fs';
import { join } from 'node:path';
import { createDocument } from '../../ui/core/document/createDocument';
import { fromDocumentFile } from '../../ui/core/document/fromDocumentFile';
import { toDocumentFile } from '../../ui/core/document/toDocumentFile';
import { readDocumentPixels } from '../../ui/core/ops/readDocumentPixels';
import { mcpRoad, type AgentRoad } from './agentRoads';
import { tabStates } from './rootObjects';
import { endpointOf } from './toolServerEndpoint';
import { scratchFolder } from './uloeditor';
import { editorWindowId, paintsOnProcessor, WebDriverSession, webProcesses } from './webDriverSession';

const sleep = (ms: number) => new Promise((r) => setTimeout(r, ms));
const control = '\uE009';
const tab = '\uE004';
const enter = '\uE007';
const red = '#c81e28';

/** Waits until `check` answers something other than undefined (it may throw while the page restarts). */
async function until<T>(what: string, check: () => Promise<T | undefined> | T | undefined, limitMs = 60_000): Promise<T> {
  const deadline = Date.now() + limitMs;
  for (;;) {
    try {
      const value = await check();
      if (value !== undefined) return value;
    } catch {
      // The page or the editor is on its way.
    }
    if (Date.now() > deadline) throw new Error(`${what} did not happen in ${limitMs} ms`);
    await sleep(100);
  }
}

const recoveryFolder = (home: string) => join(home, '.ulo', 'recovery');
const copies = (home: string) => (existsSync(recoveryFolder(home)) ? readdirSync(recoveryFolder(home)).filter((name) => name.endsWith('.ulo')) : []);

/** The text of an answer that must have succeeded, parsed. */
async function call(road: AgentRoad, tool: string, args: Record<string, unknown>): Promise<unknown> {
  const answer = await road.call(tool, args);
  const text = answer.content.find((block) => block.type === 'text');
  if (answer.isError || !text || text.type !== 'text') throw new Error(`${tool} failed: ${JSON.stringify(answer.content)}`);
  return JSON.parse(text.text) as unknown;
}

/** Draws one red pixel at (x, 0) of the document's first layer, as an agent does. */
async function drawRed(road: AgentRoad, x: number, documentId?: string): Promise<void> {
  const { layers } = (await call(road, 'ulo_describe', documentId ? { documentId } : {})) as { layers: { id: string }[] };
  const op = { op: 'drawPixels', layerId: layers[0].id, palette: 'add', pixels: [{ x, y: 0, color: red }] };
  await call(road, 'ulo_apply_op', documentId ? { documentId, op } : { op });
}

async function pixelAt(road: AgentRoad, x: number): Promise<string> {
  const { pixels } = (await call(road, 'ulo_read_pixels', { format: 'hex' })) as { pixels: string[][] };
  return pixels[0][x];
}

/** The status bar's notice, or null. */
const noticeText = (editor: WebDriverSession) =>
  editor.run<string | null>(`return document.querySelector('footer [role=status]')?.textContent ?? null;`);

test('when the web process dies, the page comes back with the unsaved tab and its edit, painting on the processor from then on', async () => {
  // Painting as the engine does by default, as on a machine with a GPU driver.
  const editor = await WebDriverSession.start([], { env: { ULO_RENDERING: 'gpu' } });
  try {
    const { url } = await endpointOf(editor);
    const road = await mcpRoad(url);
    await drawRed(road, 2);
    await road.close();
    await until('a recovery copy', () => (copies(editor.home).length === 1 ? true : undefined));

    const before = webProcesses(editor.editorPid()!);
    expect(before.length).toBeGreaterThan(0);
    expect(before.filter(paintsOnProcessor)).toEqual([]);
    for (const pid of before) process.kill(pid, 'SIGKILL');

    // The automation session ends with the web process; the page that comes back answers agents.
    const again = await mcpRoad(url);
    try {
      const described = await until('the page answering agents', async () => {
        const { tabs } = (await call(again, 'ulo_describe', {})) as { tabs: { title: string; dirty: boolean }[] };
        return tabs.some((tab) => tab.dirty) ? tabs : undefined;
      });
      expect(described.map(({ title, dirty }) => ({ title, dirty }))).toEqual([{ title: 'untitled-1', dirty: true }]);
      expect(await pixelAt(again, 2)).toBe(red);
    } finally {
      await again.close();
    }
    // The reopened tab keeps the one copy.
    expect(copies(editor.home)).toHaveLength(1);
    // The log says why, and the page that came back paints on the processor.
    expect(editor.diagnostics()).toContain("uloeditor: the page's process crashed; the page starts again, painting on the processor from now on");
    const after = webProcesses(editor.editorPid()!);
    expect(after.length).toBeGreaterThan(0);
    expect(after.filter((pid) => before.includes(pid))).toEqual([]);
    expect(after.filter((pid) => !paintsOnProcessor(pid))).toEqual([]);
  } finally {
    await editor.close();
  }
});

test('the page the host starts again after its process died says so, with the documents it recovered', async () => {
  const editor = await WebDriverSession.start();
  try {
    const restartedPage = 'ulo://localhost/index.html?restarted';
    await editor.navigate(restartedPage);
    expect(await until('the notice', async () => (await noticeText(editor)) ?? undefined)).toBe('The view stopped unexpectedly and was started again');

    const road = await mcpRoad((await endpointOf(editor)).url);
    await drawRed(road, 1);
    await road.close();
    await until('a recovery copy', () => (copies(editor.home).length === 1 ? true : undefined));
    await editor.navigate(restartedPage);
    expect(await until('the notice', async () => (await noticeText(editor))?.match(/^The view .* recovered 1 document/)?.[0])).toBe(
      'The view stopped unexpectedly and was started again — recovered 1 document',
    );
  } finally {
    await editor.close();
  }
});

test('after a SIGTERM the next start reopens the edited document; saving it removes the copy', async () => {
  const folder = realpathSync(scratchFolder());
  const path = join(folder, 'hero.ulo');
  writeFileSync(path, JSON.stringify(toDocumentFile(createDocument(8, 4))));
  const first = await WebDriverSession.start();
  const home = first.home;
  try {
    const road = await mcpRoad((await endpointOf(first)).url);
    const opened = (await call(road, 'ulo_open_document', { path })) as { documentId: string };
    await drawRed(road, 5, opened.documentId);
    await road.close();
    await until('a recovery copy', () => (copies(home).length === 1 ? true : undefined));
    const pid = first.editorPid()!;
    process.kill(pid, 'SIGTERM');
    await until('the editor to end', () => (first.editorPid() === undefined ? true : undefined));
  } finally {
    await first.close();
  }
  // The document on disk never saw the edit.
  expect(readFileSync(path, 'utf8')).not.toContain(red);

  const second = await WebDriverSession.start([], { home });
  try {
    const tabs = await until('the recovered tab', async () => {
      const states = await tabStates(second);
      return states.dirty.includes('hero.ulo') ? states : undefined;
    });
    expect(tabs).toEqual({ titles: ['hero.ulo'], active: 'hero.ulo', dirty: ['hero.ulo'] });
    expect(await until('the notice', async () => (await noticeText(second))?.match(/^Recovered 1 document/)?.[0])).toBeTruthy();
    const road = await mcpRoad((await endpointOf(second)).url);
    try {
      expect(await pixelAt(road, 5)).toBe(red);
    } finally {
      await road.close();
    }

    // Saved back in place with the keyboard: the copy goes.
    await second.pressKeys(control, 's');
    await until('the save', async () => ((await tabStates(second)).dirty.length === 0 ? true : undefined));
    await until('the copy to go', () => (copies(home).length === 0 ? true : undefined));
    const saved = fromDocumentFile(JSON.parse(readFileSync(path, 'utf8')))!;
    const readout = readDocumentPixels(saved, { format: 'hex' });
    expect(readout.ok && readout.pixels[0][5]).toBe(red);
  } finally {
    await second.close();
  }
});

test('quitting with Discard leaves nothing to recover', async () => {
  // Each wait below has its own limit, so that a step that never comes is named in the failure.
  test.setTimeout(240_000);
  const editor = await WebDriverSession.start();
  const home = editor.home;
  try {
    const road = await mcpRoad((await endpointOf(editor)).url);
    await drawRed(road, 1);
    await road.close();
    await until('a recovery copy', () => (copies(home).length === 1 ? true : undefined));
    // The window manager asks the window to close; the page asks about the unsaved tab.
    execFileSync('/usr/bin/python3', [join(import.meta.dirname, 'askWindowToClose.py'), editorWindowId(editor.editorPid())!]);
    await until('the quit question', () =>
      editor.run<true | undefined>(`return document.querySelector('[role=alertdialog]')?.textContent.includes('untitled-1') || undefined;`),
    );
    // Cancel has the focus; the next button discards and quits. Until the focus is in the
    // question, Tab is the window's own key (it toggles the panels).
    const focusedButton = () =>
      editor.run<string | undefined>(`const button = document.activeElement;
        return button?.closest('[role=alertdialog]') && button.tagName === 'BUTTON' ? button.textContent : undefined;`);
    const cancel = await until('the focus in the quit question', focusedButton);
    await editor.pressKeys(tab);
    await until('the focus on the next button', async () => {
      const label = await focusedButton();
      return label !== undefined && label !== cancel ? true : undefined;
    });
    // The window goes while the key is still being pressed, so the press may never be answered:
    // the end of the editor is what is waited for.
    void editor.pressKeys(enter).catch(() => undefined);
    await until('the editor to end', () => (editor.editorPid() === undefined ? true : undefined));
  } finally {
    await editor.close();
  }
  expect(copies(home)).toEqual([]);
});

test('unsaved work is the user\'s alone: the folders are narrowed at start, new copies are private, leftovers go', async () => {
  const home = scratchFolder();
  const work = join(home, '.ulo');
  mkdirSync(recoveryFolder(home), { recursive: true, mode: 0o755 });
  mkdirSync(join(work, 'timelapse'), { mode: 0o755 });
  // As an earlier version left them: readable by every local user.
  const record = join(work, 'timelapse', 'hero.jsonl');
  writeFileSync(record, '{}\n', { mode: 0o644 });
  for (const folder of [work, recoveryFolder(home), join(work, 'timelapse')]) chmodSync(folder, 0o755);
  chmodSync(record, 0o644);
  // The temporary file of a recovery copy whose writer was killed, and one of a writer that still runs.
  const ended = spawnSync('/bin/true').pid!;
  const leftover = join(recoveryFolder(home), `.session-1.ulo.uloeditor-${ended}-0123456789abcdef.tmp`);
  const running = join(recoveryFolder(home), `.session-2.ulo.uloeditor-${process.pid}-0123456789abcdef.tmp`);
  for (const file of [leftover, running]) writeFileSync(file, 'half', { mode: 0o644 });

  const editor = await WebDriverSession.start([], { home });
  const mode = (path: string) => statSync(path).mode & 0o777;
  try {
    for (const folder of [work, recoveryFolder(home), join(work, 'timelapse')]) expect(mode(folder), folder).toBe(0o700);
    expect(mode(record)).toBe(0o600);
    expect(existsSync(leftover)).toBe(false);
    expect(mode(running)).toBe(0o600);

    const road = await mcpRoad((await endpointOf(editor)).url);
    await drawRed(road, 1);
    await road.close();
    const [copy] = await until('a recovery copy', () => (copies(home).length === 1 ? copies(home) : undefined));
    expect(mode(join(recoveryFolder(home), copy))).toBe(0o600);
  } finally {
    await editor.close();
  }
});
