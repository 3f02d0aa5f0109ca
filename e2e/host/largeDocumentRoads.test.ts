import { expect, test } from '@playwright/test';
import { readFileSync, rmSync } from 'node:fs';
import { join } from 'node:path';
import { hostPieceBytes } from '../../ui/shell/filePieces';
import { fileRoads, recordFileRoads } from './fileRoads';
import { writeManyPieceDocument } from './manyPieceDocument';
import { exposeRootObjects, tabStates } from './rootObjects';
import { scratchFolder } from './uloeditor';
import { WebDriverSession } from './webDriverSession';
import { answerOpenDialog, clickMenuRow } from './windowInput';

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
