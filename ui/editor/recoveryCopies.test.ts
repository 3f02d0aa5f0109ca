import { describe, expect, it } from 'vitest';
import { fromDocumentFile } from '../core/document/fromDocumentFile';
import { joinedBytes } from '../core/document/joinedBytes';
import { History } from '../core/document/history';
import { applyOpsTransaction } from '../core/ops/applyOpsTransaction';
import { readDocumentPixels } from '../core/ops/readDocumentPixels';
import type { DocumentTab } from './documentTabs';
import { newDocumentHistory } from './newDocumentHistory';
import { RecoveryCopies, recoveryKey } from './recoveryCopies';
import type { RecoveryFolder } from './recoveryFolder';

/**
 * A recovery folder in memory; `failWrites` makes every write fail as a full disk would, and
 * `betweenPieces` runs after each piece is taken, as the page's other work does while a write waits.
 */
function memoryFolder() {
  const files = new Map<string, Uint8Array>();
  const folder: RecoveryFolder & { failWrites: boolean; writes: number; betweenPieces: () => void | Promise<void> } = {
    failWrites: false,
    writes: 0,
    betweenPieces: () => undefined,
    list: async () => [...files.keys()],
    // Read back in pieces of a few bytes, as the host hands a file over in pieces.
    read: async function* (name) {
      const bytes = files.get(name);
      if (!bytes) throw new Error(`no file ${name}`);
      for (let start = 0; start < bytes.length; start += 5) yield bytes.slice(start, start + 5);
    },
    write: async (name, pieces) => {
      if (folder.failWrites) throw new Error('No space left on device (os error 28)');
      const taken: Uint8Array[] = [];
      for await (const piece of pieces) {
        taken.push(piece.slice());
        await folder.betweenPieces();
      }
      folder.writes++;
      files.set(name, joinedBytes(taken));
    },
    remove: async (name) => void files.delete(name),
  };
  return { files, folder };
}

function tab(id: string, editor: History, savedRevision = editor.revision, filePath: string | null = null): DocumentTab {
  return { id, title: filePath?.slice(filePath.lastIndexOf('/') + 1) ?? `untitled-${id}`, filePath, editor, savedRevision, view: null };
}

function draw(history: History, x: number): void {
  const layerId = history.doc.layers[0].id;
  const result = applyOpsTransaction(history, [{ op: 'drawPixels', layerId, palette: 'add', pixels: [{ x, y: 0, color: '#ff0000' }] }]);
  expect(result.ok).toBe(true);
}

function recordOf(bytes: Uint8Array): Record<string, unknown> {
  return JSON.parse(new TextDecoder().decode(bytes)) as Record<string, unknown>;
}

describe('recovery copies', () => {
  it('follow the tabs with unsaved changes and go when a tab is saved or closed', async () => {
    const { files, folder } = memoryFolder();
    const copies = new RecoveryCopies(folder, 's1');
    const a = newDocumentHistory(4, 4);
    const b = newDocumentHistory(4, 4);
    await copies.sync([tab('tab-1', a), tab('tab-2', b)]);
    expect(files.size).toBe(0);

    draw(a, 1);
    draw(b, 2);
    const saved = tab('tab-2', b, b.revision - 1, '/art/b.ulo');
    await copies.sync([tab('tab-1', a, 0), saved]);
    expect([...files.keys()].sort()).toEqual(['s1-1.ulo', 's1-2.ulo']);
    expect(recordOf(files.get('s1-2.ulo')!)[recoveryKey]).toEqual({ title: 'b.ulo', filePath: '/art/b.ulo' });
    // The copy holds the edit.
    const copied = fromDocumentFile(recordOf(files.get('s1-1.ulo')!))!;
    const readout = readDocumentPixels(copied, { format: 'hex' });
    expect(readout.ok && readout.pixels[0][1]).toBe('#ff0000');

    // Nothing moved: nothing is written again.
    const writes = folder.writes;
    await copies.sync([tab('tab-1', a, 0), saved]);
    expect(folder.writes).toBe(writes);

    // tab-2 is saved, tab-1 closed without saving.
    await copies.sync([tab('tab-2', b)]);
    expect(files.size).toBe(0);
  });

  it('are found by the next page, adopted by the tabs that reopen them and removed when the user quits', async () => {
    const { files, folder } = memoryFolder();
    const a = newDocumentHistory(4, 4);
    draw(a, 3);
    await new RecoveryCopies(folder, 'old').sync([tab('tab-1', a, 0, '/art/a.ulo')]);
    files.set('notes.txt', new Uint8Array([1]));
    files.set('broken.ulo', new TextEncoder().encode('{"width":'));

    const copies = new RecoveryCopies(folder, 'new');
    const left = await copies.takeLeftCopies();
    expect(left.map(({ name, title, filePath }) => ({ name, title, filePath }))).toEqual([
      { name: 'old-1.ulo', title: 'a.ulo', filePath: '/art/a.ulo' },
    ]);
    const reopened = new History(fromDocumentFile(left[0].record)!);
    copies.adopt('tab-7', left[0], reopened.revision);
    // Adopted as it is: no second copy is written for the reopened tab.
    await copies.sync([tab('tab-7', reopened, -1, '/art/a.ulo')]);
    expect([...files.keys()].sort()).toEqual(['broken.ulo', 'notes.txt', 'old-1.ulo']);
    draw(reopened, 0);
    await copies.sync([tab('tab-7', reopened, -1, '/art/a.ulo')]);
    expect([...files.keys()].sort()).toEqual(['broken.ulo', 'notes.txt', 'old-1.ulo']);

    await copies.discardAll();
    expect([...files.keys()].sort()).toEqual(['broken.ulo', 'notes.txt']);
    // Nothing is written once discarded.
    draw(reopened, 1);
    await copies.sync([tab('tab-7', reopened, -1, '/art/a.ulo')]);
    expect([...files.keys()].sort()).toEqual(['broken.ulo', 'notes.txt']);
  });

  it('try again after a write that failed', async () => {
    const { files, folder } = memoryFolder();
    const copies = new RecoveryCopies(folder, 's');
    const a = newDocumentHistory(4, 4);
    draw(a, 1);
    folder.failWrites = true;
    await copies.sync([tab('tab-1', a, 0)]);
    expect(files.size).toBe(0);
    folder.failWrites = false;
    await copies.sync([tab('tab-1', a, 0)]);
    expect(files.size).toBe(1);
  });

  it('hold the document as it was when the copy began, whatever is drawn while it is written', async () => {
    const { files, folder } = memoryFolder();
    const copies = new RecoveryCopies(folder, 's');
    const a = newDocumentHistory(4, 4);
    draw(a, 1);
    let drawn = false;
    folder.betweenPieces = () => {
      if (drawn) return;
      drawn = true;
      draw(a, 2);
    };
    await copies.sync([tab('tab-1', a, 0)]);
    const readout = readDocumentPixels(fromDocumentFile(recordOf(files.get('s-1.ulo')!))!, { format: 'hex' });
    expect(readout.ok && [readout.pixels[0][1], readout.pixels[0][2]]).toEqual(['#ff0000', 'transparent']);
    // The drawing made meanwhile is in the next copy.
    await copies.sync([tab('tab-1', a, 0)]);
    const next = readDocumentPixels(fromDocumentFile(recordOf(files.get('s-1.ulo')!))!, { format: 'hex' });
    expect(next.ok && next.pixels[0][2]).toBe('#ff0000');
  });

  it('make one more copy, not one each, for the syncs asked for while a copy is written', async () => {
    const { folder } = memoryFolder();
    const copies = new RecoveryCopies(folder, 's');
    const a = newDocumentHistory(4, 4);
    draw(a, 1);
    let release = () => undefined as void;
    const held = new Promise<void>((resolve) => (release = resolve));
    let begun = () => undefined as void;
    const writing = new Promise<void>((resolve) => (begun = resolve));
    folder.betweenPieces = () => {
      begun();
      return held;
    };
    const first = copies.sync([tab('tab-1', a, 0)]);
    await writing;
    const later = [2, 3, 0].map((x) => {
      draw(a, x);
      return copies.sync([tab('tab-1', a, 0)]);
    });
    release();
    await Promise.all([first, ...later]);
    expect(folder.writes).toBe(2);
  });
});
