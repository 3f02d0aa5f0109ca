import { expect, test } from '@playwright/test';
import { mkdirSync, readFileSync, realpathSync, rmSync, writeFileSync } from 'node:fs';
import { join } from 'node:path';
import { encodePng } from '../../ui/io/encodePng';
import { hostPieceBytes } from '../../ui/shell/filePieces';
import { fileRoads, recordFileRoads } from './fileRoads';
import { writeManyPieceDocument } from './manyPieceDocument';
import { exposeRootObjects, tabStates } from './rootObjects';
import { runEditor, scratchFolder } from './uloeditor';
import { WebDriverSession } from './webDriverSession';
import { noticeText, noticeWhen } from './windowInput';

/** The pieces a file of `size` bytes is read in. */
function pieceLengths(size: number): number[] {
  const whole = Math.floor(size / hostPieceBytes);
  return [...Array<number>(whole).fill(hostPieceBytes), size - whole * hostPieceBytes];
}

/** Records what the page logs as errors (the reasons behind a notice), on `window.__errors`. */
async function recordErrors(editor: WebDriverSession): Promise<void> {
  await editor.run(`
    window.__errors = [];
    const logHere = console.error.bind(console);
    console.error = (...parts) => (window.__errors.push(parts.map(String).join(' ')), logHere(...parts));`);
}

/** The commands among `commands` that read a file's bytes or grant its address. */
const documentReads = (commands: string[]) =>
  commands.filter((cmd) => ['read_dropped_file', 'dropped_file_read_url', 'file_read_url', 'plugin:fs|read_file'].includes(cmd));

const errorsLogged = (editor: WebDriverSession) => editor.run<string[]>('return window.__errors;');

test('documents handed over are read a piece at a time by the web process through the address granted for dropped files: whole and identical, and a refused one says why and opens nothing', async () => {
  const folder = realpathSync(scratchFolder());
  const big = join(folder, 'big.ulo');
  writeManyPieceDocument(big);
  const original = readFileSync(big);
  // A folder named like a document.
  const disguised = join(folder, 'folder.ulo');
  mkdirSync(disguised);
  const editor = await WebDriverSession.start();
  try {
    await exposeRootObjects(editor);
    await recordFileRoads(editor);
    await recordErrors(editor);
    // A second start hands its documents over, as "Open with" and the command line do.
    const handing = await runEditor([big, disguised], { env: { HOME: editor.home, XDG_RUNTIME_DIR: editor.runtimeDir } });
    expect(handing.code).toBe(0);
    // The refused one comes after the other has opened, and its notice shows for a while.
    await expect.poll(() => noticeText(editor), { timeout: 120_000 }).toMatch(/Could not load/);
    expect((await tabStates(editor)).titles).toEqual(['big.ulo']);
    expect(await errorsLogged(editor)).toContainEqual(expect.stringMatching(/Failed to parse dropped .ulo: not a file/));

    const roads = await fileRoads(editor);
    expect(documentReads(roads.commands)).toEqual(['dropped_file_read_url', 'dropped_file_read_url']);
    expect(roads.addressReads).toBe(0);
    expect(original.length).toBeGreaterThan(2 * hostPieceBytes);
    expect(roads.processReads).toEqual(pieceLengths(original.length));

    // Saved back over a removed file, the document gives the very bytes it was read from.
    rmSync(big);
    expect(await editor.run<string>('return String(await window.__root.flows.saveActive());')).toBe(big);
    expect(readFileSync(big).equals(original)).toBe(true);
  } finally {
    await editor.close();
    rmSync(folder, { recursive: true, force: true });
  }
});

test('a dropped picture of several pieces reaches the import dialog whole; one outside what the user gave says why and opens nothing', async () => {
  const editor = await WebDriverSession.start();
  const outside = realpathSync(scratchFolder());
  try {
    await exposeRootObjects(editor);
    await recordFileRoads(editor);
    await recordErrors(editor);
    // The drop itself cannot be made on this display: the host's drop event is given for a picture
    // in the editor's own folder of records, which the page may read as it may a dropped file.
    const [width, height] = [1600, 1400];
    const rgba = new Uint8Array(width * height * 4);
    let seed = 3;
    for (let i = 0; i < rgba.length; i++) rgba[i] = (seed = (Math.imul(seed, 1103515245) + 12345) >>> 0) >>> 24;
    const png = encodePng(rgba, width, height);
    expect(png.length).toBeGreaterThan(hostPieceBytes);
    mkdirSync(join(editor.home, '.ulo', 'dropped'), { recursive: true });
    const picture = join(editor.home, '.ulo', 'dropped', 'noise.png');
    writeFileSync(picture, png);
    const stranger = join(outside, 'stranger.png');
    writeFileSync(stranger, png);
    const drop = (path: string) =>
      editor.run(`window.__uloShellEmit('ulo://drag-drop', JSON.stringify({ type: 'drop', paths: [args[0]], position: { x: 10, y: 10 } }));`, path);
    const importDialogText = () =>
      editor.run<string | null>(`return document.querySelector('[role=dialog][aria-label="Import Image"]')?.textContent ?? null;`);

    await drop(stranger);
    expect(await noticeWhen(editor, (notice) => notice.includes('Could not load'))).toMatch(/Could not load/);
    expect(await errorsLogged(editor)).toContainEqual(expect.stringContaining(`forbidden path: ${stranger}`));
    expect(await importDialogText()).toBeNull();
    expect((await fileRoads(editor)).processReads).toEqual([]);

    await drop(picture);
    await expect.poll(importDialogText, { timeout: 60_000 }).toContain(`${width}`);
    expect(await importDialogText()).toContain(`${height}`);
    const roads = await fileRoads(editor);
    expect(documentReads(roads.commands)).toEqual(['dropped_file_read_url', 'dropped_file_read_url']);
    expect(roads.processReads).toEqual(pieceLengths(png.length));
  } finally {
    await editor.close();
    rmSync(outside, { recursive: true, force: true });
  }
});
