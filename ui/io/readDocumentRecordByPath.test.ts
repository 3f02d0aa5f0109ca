import { afterEach, describe, expect, it } from 'vitest';
import { documentFileByteChunks } from '../core/document/documentFileBytes';
import { fromDocumentFile } from '../core/document/fromDocumentFile';
import { joinedBytes } from '../core/document/joinedBytes';
import { toDocumentFile } from '../core/document/toDocumentFile';
import { setShellPort } from '../shell';
import { createBrowserShell } from '../shell/browserShell';
import { createFakeShell } from '../shell/fakeShell';
import { hostPieceBytes } from '../shell/filePieces';
import { framesDocument } from './exportFixtures';
import { readDocumentRecordByPath } from './readDocumentRecordByPath';

/** A host holding one file at /art/hero.ulo, answering agent_read_ulo as the real one does with a piece size. */
function hostWith(file: Uint8Array) {
  const shell = createFakeShell();
  shell.reply('agent_read_ulo', ({ pieceBytes }) =>
    file.length > (pieceBytes as number) ? { size: file.length } : new TextDecoder().decode(file),
  );
  shell.reply('plugin:fs|read_file', ({ offset, length }) => file.subarray(offset as number, (offset as number) + (length as number)));
  setShellPort(shell);
  return shell;
}

afterEach(() => void setShellPort(createBrowserShell()));

describe('readDocumentRecordByPath', () => {
  it('takes a small document whole and reads a larger one a piece at a time, to the same document', async () => {
    const small = framesDocument(2, 8, 8);
    const smallShell = hostWith(joinedBytes([...documentFileByteChunks(small)]));
    expect(toDocumentFile(fromDocumentFile(await readDocumentRecordByPath('/art/hero.ulo'))!)).toEqual(toDocumentFile(small));
    expect(smallShell.calls.map((call) => call.cmd)).toEqual(['agent_read_ulo']);

    const large = framesDocument(3, 2048, 1024);
    const largeShell = hostWith(joinedBytes([...documentFileByteChunks(large)]));
    const record = await readDocumentRecordByPath('/art/hero.ulo');
    expect(JSON.stringify(toDocumentFile(fromDocumentFile(record)!))).toBe(JSON.stringify(toDocumentFile(large)));
    expect(largeShell.calls[0].args).toEqual({ path: '/art/hero.ulo', pieceBytes: hostPieceBytes });
    expect(largeShell.calls.filter((call) => call.cmd === 'plugin:fs|read_file').length).toBeGreaterThan(1);
  });

  it('refuses text that is not JSON with a SyntaxError either way, a byte-order mark included', async () => {
    hostWith(new TextEncoder().encode('{"version": 4,'));
    await expect(readDocumentRecordByPath('/art/hero.ulo')).rejects.toThrow(SyntaxError);
    const marked = new Uint8Array(hostPieceBytes + 10).fill(0x20);
    marked.set([0xef, 0xbb, 0xbf, 0x7b, 0x7d]);
    hostWith(marked);
    await expect(readDocumentRecordByPath('/art/hero.ulo')).rejects.toThrow(SyntaxError);
  });
});
