import { describe, expect, it } from 'vitest';
import type { Document } from '../core/document/document';
import { toDocumentFile } from '../core/document/toDocumentFile';
import { framesDocument } from '../io/exportFixtures';
import { setShellPort } from '../shell';
import { createFakeShell } from '../shell/fakeShell';
import { writeDocumentFile } from './writeDocumentFile';

/** A shell that keeps the writes; `duringFirstWrite` runs while the first one is on its way. */
function recordingShell(duringFirstWrite: () => void = () => undefined) {
  const shell = createFakeShell();
  setShellPort(shell);
  shell.reply('plugin:fs|write_file', async () => {
    if (writes().length === 1) duringFirstWrite();
    return null;
  });
  const writes = () => shell.calls.filter((call) => call.cmd === 'plugin:fs|write_file').map((call) => call.args);
  return writes;
}

const text = (calls: readonly Record<string, unknown>[]) => calls.map((args) => new TextDecoder().decode(args.data as Uint8Array)).join('');
const repaint = (document: Document) => document.cels.forEach((cel) => cel.pixels.fill(4));

describe('writing a document file', () => {
  it('writes a small file in one call that replaces it whole', async () => {
    const document = framesDocument(2);
    const expected = JSON.stringify({ ...toDocumentFile(document), floats: [{ kind: 'doc' }] }, null, 2);
    const writes = recordingShell(() => repaint(document));
    await writeDocumentFile('/a/b.ulo', document, { floats: [{ kind: 'doc' }] });
    expect(writes()).toHaveLength(1);
    expect(writes()[0]).toMatchObject({ path: '/a/b.ulo' });
    expect(writes()[0]).not.toHaveProperty('append');
    expect(text(writes())).toBe(expected);
  });

  it('writes a file of many pieces in one replacing call too, so a failure midway keeps the old file', async () => {
    const document = framesDocument(4, 1024, 1024);
    const expected = JSON.stringify(toDocumentFile(document), null, 2);
    const writes = recordingShell();
    await writeDocumentFile('/a/b.ulo', document);
    expect(writes()).toHaveLength(1);
    expect(writes()[0]).not.toHaveProperty('append');
    expect(text(writes())).toBe(expected);
  });
});
