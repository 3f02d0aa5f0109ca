import { expect, test } from '@playwright/test';
import { closeSync, openSync, readFileSync, rmSync, writeSync } from 'node:fs';
import { join } from 'node:path';
import { createDocument } from '../../ui/core/document/createDocument';
import { documentFileByteChunks } from '../../ui/core/document/documentFileBytes';
import { hostPieceBytes } from '../../ui/shell/filePieces';
import { fileRoads, recordFileRoads } from './fileRoads';
import { writeManyPieceDocument } from './manyPieceDocument';
import { exposeRootObjects, tabStates } from './rootObjects';
import { scratchFolder } from './uloeditor';
import { until } from './waitUntil';
import { WebDriverSession } from './webDriverSession';
import { answerOpenDialog, clickMenuRow, xKeys } from './windowInput';

const sleep = (ms: number) => new Promise((r) => setTimeout(r, ms));

test('a document of several pieces opens by the web process reading it itself and saves through the page address, byte for byte; stray reads and posts are refused', async () => {
  const folder = scratchFolder();
  const path = join(folder, 'big.ulo');
  writeManyPieceDocument(path);
  const original = readFileSync(path);
  expect(original.length).toBeGreaterThan(2 * hostPieceBytes);
  const editor = await WebDriverSession.start();
  try {
    await exposeRootObjects(editor);
    await recordFileRoads(editor);
    // The user opens the file through File ▸ Open….
    await clickMenuRow(editor, 'File', 'Open');
    answerOpenDialog(path);
    for (let attempt = 0; attempt < 600 && (await tabStates(editor)).active !== 'big.ulo'; attempt++) await sleep(100);
    expect((await tabStates(editor)).active).toBe('big.ulo');
    const reads = await fileRoads(editor);
    expect(reads.addressReads).toBe(0);
    const pieces = Math.ceil(original.length / hostPieceBytes);
    expect(reads.processReads).toEqual([...Array<number>(pieces - 1).fill(hostPieceBytes), original.length - (pieces - 1) * hostPieceBytes]);
    // Only an address the host granted is read; the refusal says why.
    const strayReads = await editor.run<string[]>(`
      const read = (address) => new Promise((resolve) =>
        window.__uloReadFilePiece(address, 0, 8, (bytes, reason) => resolve(bytes ? 'read ' + bytes.length : reason)));
      return [await read('/.file/00000000-0000-4000-8000-000000000000'), await read(${JSON.stringify(path)}), await read('')];`);
    expect(strayReads).toEqual(Array(3).fill('no file is granted at this address'));
    await editor.run('window.__roads.commands = [];');
    // The file is changed on disk, so that only a save that writes every piece gives it back.
    rmSync(path);
    const saved = await editor.run<string>('return String(await window.__root.flows.saveActive());');
    expect(saved).toBe(path);
    const roads = await fileRoads(editor);
    expect(roads.commands).toContain('write_file_url');
    expect(roads.commands).not.toContain('write_file_piece');
    expect(roads.posts).toBeGreaterThanOrEqual(2);
    expect(readFileSync(path).equals(original)).toBe(true);
    // A post to an address no open stream has, or beyond the bound, is refused and writes nothing.
    const refusals = await editor.run<string[]>(`
      const answer = async (address, size) => {
        const response = await fetch(address, { method: 'POST', body: new Uint8Array(size) });
        return response.status + ' ' + (await response.text());
      };
      return [await answer('/.piece/not-a-token', 8), await answer('/.piece/', 8), await answer('/.piece/x', 64 * 1048576 + 1)];`);
    const nowhere = '400 no file is being written at this address (it ended or was never begun)';
    const beyondBound = '413 at most 64 MiB are posted at once; larger files go in pieces';
    expect(refusals).toEqual([nowhere, nowhere, beyondBound]);
    // A piece past the bound to a stream being written ends the stream, though the host wrote its
    // bytes as they came: the old file stays whole.
    const ended = await editor.run<string[]>(`
      const command = (cmd, args) => window.webkit.messageHandlers.ulo.postMessage({ cmd, args }).then(JSON.parse, String);
      const answer = async (address, size) => {
        const response = await fetch(address, { method: 'POST', body: new Uint8Array(size) });
        return response.status + ' ' + (await response.text());
      };
      const stream = await command('write_file_begin', { path: args[0] });
      const address = await command('write_file_url', { stream });
      return [await answer(address, 8), await answer(address, 64 * 1048576 + 1), await answer(address, 8), String(await command('write_file_end', { stream }))];`, path);
    expect(ended.slice(0, 3)).toEqual(['200 ', beyondBound, nowhere]);
    expect(ended[3]).toMatch(/unknown file stream \d+ \(it ended or was never begun\)/);
    expect(readFileSync(path).equals(original)).toBe(true);
  } finally {
    await editor.close();
    rmSync(folder, { recursive: true, force: true });
  }
});

test("the web process reads a piece into the page's own array where that holds it, and into a new one where not", async () => {
  // Starting the editor and opening through the dialog take long on a loaded machine.
  test.setTimeout(120_000);
  const folder = scratchFolder();
  const path = join(folder, 'small.ulo');
  const file = openSync(path, 'w');
  try {
    for (const piece of documentFileByteChunks(createDocument(4, 4))) writeSync(file, piece);
  } finally {
    closeSync(file);
  }
  const original = readFileSync(path);
  const editor = await WebDriverSession.start();
  try {
    await exposeRootObjects(editor);
    // The user opens the file, which grants it.
    await clickMenuRow(editor, 'File', 'Open');
    answerOpenDialog(path);
    for (let attempt = 0; attempt < 600 && (await tabStates(editor)).active !== 'small.ulo'; attempt++) await sleep(100);
    expect((await tabStates(editor)).active).toBe('small.ulo');
    type Read = { bytes: number[]; intoItself: boolean; byteOffset: number; around: number[] } | string;
    const reads = await editor.run<Read[]>(
      `
      const command = (cmd, args) => window.webkit.messageHandlers.ulo.postMessage({ cmd, args }).then(JSON.parse);
      const address = await command('file_read_url', { path: args[0] });
      const read = (offset, length, into) =>
        new Promise((resolve) =>
          window.__uloReadFilePiece(address, offset, length, (bytes, reason) => {
            if (!bytes) return resolve(reason);
            const whole = into && into.buffer ? new Uint8Array(into.buffer) : new Uint8Array(0);
            resolve({
              bytes: Array.from(bytes),
              intoItself: bytes.buffer === (into && into.buffer),
              byteOffset: bytes.byteOffset,
              // What the array holds beside the piece: untouched.
              around: Array.from(whole).filter((_, k) => k < bytes.byteOffset || k >= bytes.byteOffset + bytes.length),
            });
          }, into),
        );
      const size = args[1];
      return [
        await read(0, 16, new Uint8Array(20).fill(7)),
        await read(size - 5, 16, new Uint8Array(24).fill(7).subarray(8)),
        await read(0, 16, new Uint8Array(4).fill(7)),
        await read(0, 16, new Int16Array(16)),
        await read(0, 16, {}),
      ];`,
      path,
      original.length,
    );
    const head = [...original.subarray(0, 16)];
    expect(reads[0]).toEqual({ bytes: head, intoItself: true, byteOffset: 0, around: [7, 7, 7, 7] });
    expect(reads[1]).toEqual({ bytes: [...original.subarray(original.length - 5)], intoItself: true, byteOffset: 8, around: Array(19).fill(7) });
    // An array too short, of another kind, or none: the piece comes in a new array.
    for (const read of reads.slice(2, 5)) expect(read).toMatchObject({ bytes: head, intoItself: false });
    // A refused address fills nothing.
    const refused = await editor.run<[string, number[]]>(`
      const into = new Uint8Array(8).fill(7);
      const reason = await new Promise((resolve) =>
        window.__uloReadFilePiece('/.file/00000000-0000-4000-8000-000000000000', 0, 8, (bytes, why) => resolve(bytes ? 'read' : why), into));
      return [reason, Array.from(into)];`);
    expect(refused).toEqual(['no file is granted at this address', Array(8).fill(7)]);
  } finally {
    await editor.close();
    rmSync(folder, { recursive: true, force: true });
  }
});

test('a long save shows its progress until the file is in place, and an edit made meanwhile stays out of the file and unsaved', async () => {
  test.setTimeout(120_000);
  const folder = scratchFolder();
  const path = join(folder, 'big.ulo');
  writeManyPieceDocument(path);
  const original = readFileSync(path);
  const editor = await WebDriverSession.start([path]);
  try {
    await exposeRootObjects(editor);
    expect((await until(() => tabStates(editor), (tabs) => tabs.active === 'big.ulo')).active).toBe('big.ulo');
    // The host takes the save's pieces only once the test lets it, so the save runs as long as it must to show its bar.
    await editor.run(`
      const post = window.fetch;
      let letGo;
      const held = new Promise((resolve) => (letGo = resolve));
      window.__letSaveGo = letGo;
      window.fetch = async (address, init) => {
        if (init?.method === 'POST' && String(address).startsWith('/.piece/')) await held;
        return post(address, init);
      };`);
    rmSync(path);
    xKeys('ctrl+s');
    const bar = () => editor.run<string | null>(`const bar = document.querySelector('[data-progress-kind="save"]'); return bar && bar.textContent;`);
    expect(await until(bar, (text) => text !== null)).toMatch(/^Saving… \d+%$/);
    // The noise leaves no palette slot free: the edit erases a pixel.
    const edit = await editor.run<{ ok: boolean }>(`const { editor } = window.__root;
      return editor.runOp({ op: 'drawPixels', layerId: editor.activeLayerId, pixels: [{ x: 0, y: 0, color: 'transparent' }] });`);
    expect(edit).toMatchObject({ ok: true });
    await editor.run('window.__letSaveGo();');
    expect(await until(bar, (text) => text === null)).toBeNull();
    expect(readFileSync(path).equals(original)).toBe(true);
    expect((await tabStates(editor)).dirty).toEqual(['big.ulo']);
  } finally {
    await editor.close();
    rmSync(folder, { recursive: true, force: true });
  }
});
