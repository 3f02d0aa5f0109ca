import { afterEach, describe, expect, it, vi } from 'vitest';
import { celKey, createCel } from '../core/document/cel';
import { createDocument } from '../core/document/createDocument';
import type { Document } from '../core/document/document';
import { History } from '../core/document/history';
import { timelapseRecordLine } from '../io/timelapseRecordFile';
import { timelapseRecordName } from '../io/timelapseRecordName';
import { timelapseSnapshotOf, type TimelapseSnapshot } from '../io/timelapseSnapshot';
import { createFakeShell } from '../shell/fakeShell';
import { shellTimelapseRecordStore, type TimelapseRecordStore } from './timelapseRecordStore';
import { TimelapseRecorder } from './timelapseRecorder';

const docPath = '/home/u/art/hero.ulo';
const recName = timelapseRecordName(docPath);
const header = '{"v":1}\n';

/** A picture whose first pixel is `slot`: every call a different picture for a different slot. */
function shot(slot: number, t = slot): TimelapseSnapshot {
  return { t, w: 2, h: 1, palette: [0, 0xff0000ff], rle: slot === 0 ? [0, 2] : [slot, 1, 0, 1] };
}

/**
 * Record files in memory, appended to as a file opened for appending is: each append lands whole.
 * `failAfter` makes the append with that number fail after writing half its text, as a full disk does.
 */
function memoryStore(files = new Map<string, string>(), failAt = Infinity) {
  const appends: string[] = [];
  const store: TimelapseRecordStore = {
    async read(name) {
      return files.get(name) ?? null;
    },
    async append(name, text) {
      appends.push(text);
      if (appends.length >= failAt) {
        files.set(name, (files.get(name) ?? '') + text.slice(0, text.length >> 1));
        throw new Error('No space left on device (os error 28)');
      }
      files.set(name, (files.get(name) ?? '') + text);
    },
    async remove(name) {
      if (!files.delete(name)) throw new Error('No such file or directory (os error 2)');
    },
  };
  return { store, files, appends };
}

function recorderOver(store: TimelapseRecordStore | null) {
  const told = { damaged: [] as number[], stopped: [] as string[], changes: 0 };
  const recorder = new TimelapseRecorder(store, {
    changed: () => void told.changes++,
    damagedLines: (count) => void told.damaged.push(count),
    recordingStopped: (message) => void told.stopped.push(message),
  });
  return { recorder, told };
}

afterEach(() => vi.restoreAllMocks());

describe('recording snapshots', () => {
  it('keeps one snapshot for two changes that leave the edited frame as it was', () => {
    const document = createDocument(2, 2);
    document.frames.push({ id: 'second', durationMs: 100 });
    const history = new History(document);
    const { recorder } = recorderOver(null);
    const activeFrame = document.frames[0].id;
    history.setOnRecord(() => recorder.record('tab', timelapseSnapshotOf(history.doc, activeFrame, Date.now()), null));
    const paint = (change: (doc: Document) => void) => history.apply({ name: 'paint', do: change, undo: () => undefined });

    paint((doc) => (doc.palette.colors = [0, 0xff0000ff]));
    // A cel of another frame and a timing change: the edited frame looks the same.
    paint((doc) => doc.cels.set(celKey(doc.layers[0].id, 'second'), createCel(doc.layers[0].id, 'second', new Uint8Array(4).fill(1))));
    paint((doc) => (doc.frames[1].durationMs = 300));
    expect(recorder.snapshots('tab')).toHaveLength(1);
    paint((doc) => (doc.palette.colors = [0, 0x00ff00ff]));
    expect(recorder.snapshots('tab').map((kept) => kept.palette[1])).toEqual([0xff0000ff, 0x00ff00ff]);
  });

  it('takes nothing while paused, and a snapshot equal to the last one is dropped even after a pause', () => {
    const { recorder } = recorderOver(null);
    recorder.record('tab', shot(1), null);
    recorder.setPaused('tab', true);
    recorder.record('tab', shot(2), null);
    recorder.setPaused('tab', false);
    recorder.record('tab', shot(1, 50), null);
    recorder.record('tab', shot(3), null);
    expect(recorder.snapshots('tab').map((kept) => kept.t)).toEqual([1, 3]);
    recorder.dropTab('tab');
    expect(recorder.snapshots('tab')).toEqual([]);
  });
});

describe('record files', () => {
  it('puts the file’s snapshots before those made in memory, writes these after a header, then appends each new one as one line', async () => {
    const { store, files, appends } = memoryStore();
    const { recorder } = recorderOver(store);
    recorder.record('tab', shot(1), docPath);
    recorder.record('tab', shot(2), docPath);
    await recorder.merge('tab', docPath);
    expect(files.get(recName)).toBe(header + timelapseRecordLine(shot(1)) + timelapseRecordLine(shot(2)));

    recorder.record('tab', shot(3), docPath);
    recorder.record('tab', shot(4), docPath);
    await recorder.merge('tab', docPath);
    expect(appends.slice(1)).toEqual([timelapseRecordLine(shot(3)), timelapseRecordLine(shot(4))]);

    // The next session finds the file and continues it.
    const next = recorderOver(store).recorder;
    next.record('tab', shot(5), docPath);
    await next.merge('tab', docPath);
    expect(next.snapshots('tab').map((kept) => kept.t)).toEqual([1, 2, 3, 4, 5]);
    expect(files.get(recName)?.split('\n').filter(Boolean)).toHaveLength(6);
  });

  it('writes the header alone for a document with nothing recorded, and nothing for one the file already covers', async () => {
    const { store, files, appends } = memoryStore();
    const { recorder } = recorderOver(store);
    await recorder.merge('tab', docPath);
    expect(files.get(recName)).toBe(header);
    await recorderOver(store).recorder.merge('other', docPath);
    expect(appends).toHaveLength(1);
  });

  it('skips damaged lines with a count, and starts on a new line after a line that was cut short', async () => {
    const cut = `${header}${timelapseRecordLine(shot(1))}garbage\n{"t":2,"w":2,"h":1,"pa`;
    const { store, files } = memoryStore(new Map([[recName, cut]]));
    const { recorder, told } = recorderOver(store);
    await recorder.merge('tab', docPath);
    expect(told.damaged).toEqual([2]);
    recorder.record('tab', shot(3), docPath);
    await recorder.merge('tab', docPath);
    expect(files.get(recName)).toBe(`${cut}\n${timelapseRecordLine(shot(3))}`);
    const reread = recorderOver(memoryStore(files).store);
    await reread.recorder.merge('tab', docPath);
    expect(reread.recorder.snapshots('tab').map((kept) => kept.t)).toEqual([1, 3]);
    expect(reread.told.damaged).toEqual([2]);
  });

  it('stops recording with one notice when a write fails, and leaves the lines written before as they were', async () => {
    vi.spyOn(console, 'error').mockImplementation(() => undefined);
    const { store, files, appends } = memoryStore(new Map(), 3);
    const { recorder, told } = recorderOver(store);
    await recorder.merge('tab', docPath);
    recorder.record('tab', shot(1), docPath);
    recorder.record('tab', shot(2), docPath);
    recorder.record('tab', shot(3), docPath);
    await recorder.merge('tab', docPath);
    expect(told.stopped).toEqual(['No space left on device (os error 28)']);
    expect(recorder.paused('tab')).toBe(true);
    expect(appends).toHaveLength(3);
    const written = files.get(recName) ?? '';
    expect(written.startsWith(header + timelapseRecordLine(shot(1)))).toBe(true);

    recorder.setPaused('tab', false);
    recorder.record('tab', shot(4), docPath);
    await recorder.merge('tab', docPath);
    expect(appends).toHaveLength(3);
    expect(told.stopped).toHaveLength(1);
    expect(recorder.snapshots('tab')).toHaveLength(4);
  });

  it('clears the recording and its file; the next snapshot starts a new file with its header', async () => {
    const { store, files } = memoryStore(new Map([[recName, header + timelapseRecordLine(shot(1))]]));
    const { recorder } = recorderOver(store);
    await recorder.merge('tab', docPath);
    await recorder.clear('tab', docPath);
    expect(recorder.snapshots('tab')).toEqual([]);
    expect(files.has(recName)).toBe(false);
    recorder.record('tab', shot(2), docPath);
    await recorder.merge('tab', docPath);
    expect(files.get(recName)).toBe(header + timelapseRecordLine(shot(2)));
  });

  it('adds to a record it cannot read instead of replacing it', async () => {
    vi.spyOn(console, 'error').mockImplementation(() => undefined);
    const { store, files } = memoryStore(new Map([[recName, 'kept']]));
    const unreadable = { ...store, read: async () => Promise.reject(new Error('Permission denied (os error 13)')) };
    const { recorder } = recorderOver(unreadable);
    recorder.record('tab', shot(1), docPath);
    await recorder.merge('tab', docPath);
    expect(files.get(recName)).toBe(`kept\n${timelapseRecordLine(shot(1))}`);
  });

  it('reaches the files through the shell: the folder is made only when the first append finds it missing', async () => {
    const fake = createFakeShell();
    const disk = new Map<string, string>();
    let folderMade = false;
    const folder = '/home/u/.ulo/timelapse';
    fake.reply('plugin:path|resolve_directory', { result: '/home/u/' });
    fake.reply('plugin:fs|read_text_file', (args) => {
      if (!disk.has(args.path as string)) throw 'No such file or directory (os error 2)';
      return disk.get(args.path as string);
    });
    fake.reply('plugin:fs|mkdir', () => void (folderMade = true));
    fake.reply('plugin:fs|write_text_file', (args) => {
      if (!folderMade) throw 'No such file or directory (os error 2)';
      disk.set(args.path as string, (disk.get(args.path as string) ?? '') + (args.data as string));
      return null;
    });
    const { recorder } = recorderOver(shellTimelapseRecordStore(fake));
    recorder.record('tab', shot(1), docPath);
    await recorder.merge('tab', docPath);
    recorder.record('tab', shot(2), docPath);
    await recorder.merge('tab', docPath);
    expect(disk.get(`${folder}/${recName}`)).toBe(header + timelapseRecordLine(shot(1)) + timelapseRecordLine(shot(2)));
    expect(fake.calls.filter((call) => call.cmd === 'plugin:fs|mkdir')).toEqual([
      { cmd: 'plugin:fs|mkdir', args: { path: folder, recursive: true } },
    ]);
    expect(fake.calls.filter((call) => call.cmd === 'plugin:fs|write_text_file').every((call) => call.args.append === true)).toBe(true);
  });
});
