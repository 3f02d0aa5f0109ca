import { afterEach, describe, expect, it, vi } from 'vitest';
import { celKey } from '../core/document/cel';
import type { Cel, Document } from '../core/document/document';
import { cel, fixtureDocument, frame, layer } from '../core/document/documentFixtures';
import { createDocument } from '../core/document/createDocument';
import { documentChangedWhileWritten } from '../core/document/documentFileSnapshotChunks';
import { fromDocumentFile } from '../core/document/fromDocumentFile';
import { noteImageWrite } from '../core/document/imageWrites';
import { joinedBytes } from '../core/document/joinedBytes';
import { toDocumentFile } from '../core/document/toDocumentFile';
import { encodePng } from '../io/encodePng';
import { pieceSpanningPng } from '../io/pieceSpanningPng';
import { createFakeShell, type FakeShell } from '../shell/fakeShell';
import { hostPieceBytes } from '../shell/filePieces';
import { createFileIO, type FileIOApi, type SaveProgress } from './fileIO';
import { editorWith } from './editorFixtures';
import { createHostFileService } from './hostFileService';

const text = (bytes: Uint8Array) => new TextDecoder().decode(bytes);
const bytesOf = (value: string) => new TextEncoder().encode(value);

/** The file actions over a fake host; the active frame is a 2 × 1 picture of red and clear. */
function fileIOOverFake() {
  const fake = createFakeShell();
  const frameRgba = new Uint8Array([255, 0, 0, 255, 0, 0, 0, 0]);
  const fileIO = createFileIO(createHostFileService(fake), {
    exportPngPixels: () => frameRgba,
    canvasSize: () => ({ width: 2, height: 1 }),
    exportGifBytes: (bake) => bytesOf(bake ? 'GIF baked' : 'GIF plain'),
  });
  const errors = vi.spyOn(console, 'error').mockImplementation(() => undefined);
  return { fake, fileIO, frameRgba, errors };
}

/** What the fake host was asked to write, joined per path in order. */
function writtenFiles(fake: FakeShell): Map<string, string> {
  const files = new Map<string, string>();
  for (const { cmd, args } of fake.calls) {
    if (cmd !== 'plugin:fs|write_file') continue;
    const path = args.path as string;
    const before = args.append ? (files.get(path) ?? '') : '';
    files.set(path, before + text(args.data as Uint8Array));
  }
  return files;
}

afterEach(() => vi.restoreAllMocks());

describe('saving .ulo files', () => {
  it('asks where with the .ulo filter and writes the two-space text form with no final newline; a closed dialog writes nothing', async () => {
    const { fake, fileIO } = fileIOOverFake();
    const document = createDocument(4, 3);
    fake.reply('plugin:dialog|save', { result: null });
    expect(await fileIO.saveUlo(document, null, 'hero.ulo')).toEqual({ status: 'cancelled' });
    expect(fake.calls).toEqual([
      { cmd: 'plugin:dialog|save', args: { filters: [{ name: 'Ulo Editor File', extensions: ['ulo'] }], defaultPath: 'hero.ulo' } },
    ]);

    fake.reply('plugin:dialog|save', { result: '/work/hero.ulo' });
    fake.reply('plugin:fs|write_file', { result: null });
    expect(await fileIO.saveUlo(document, null)).toEqual({ status: 'done', value: '/work/hero.ulo' });
    expect(fake.calls[1].args.defaultPath).toBe('untitled.ulo');
    const written = writtenFiles(fake).get('/work/hero.ulo') ?? '';
    expect(written).toBe(JSON.stringify(toDocumentFile(document), null, 2));
    expect(written.endsWith('\n')).toBe(false);
  });

  it('saves a large document in place with one replacing write, so a failure midway keeps the old file, the extra keys last', async () => {
    const { fake, fileIO } = fileIOOverFake();
    fake.reply('plugin:fs|write_file', { result: null });
    const side = 1024;
    const frames = [frame('f1'), frame('f2')];
    const cels = new Map<string, Cel>(
      frames.map((f, i) => [celKey('l', f.id), cel('l', f.id, new Uint8Array(side * side).fill(i + 1))]),
    );
    const document = fixtureDocument({ width: side, height: side, layers: [layer('l')], frames, cels });
    const floats = [{ kind: 'terrain', x: 1, y: 2, zoom: 1, pinned: false, rot: 0, flipH: false, flipV: false, tabOnly: true, terrain: 0 }];
    expect(await fileIO.saveUlo(document, '/work/big.ulo', 'ignored.ulo', { floats })).toEqual({ status: 'done', value: '/work/big.ulo' });
    const writes = fake.calls.filter((call) => call.cmd === 'plugin:fs|write_file');
    expect(fake.calls.some((call) => call.cmd === 'plugin:dialog|save')).toBe(false);
    expect(writes.map((call) => call.args.append ?? false)).toEqual([false]);
    expect(writtenFiles(fake).get('/work/big.ulo')).toBe(JSON.stringify({ ...toDocumentFile(document), floats }, null, 2));
  });

  it('tells a failed write apart from a closed dialog and logs it once', async () => {
    const { fake, fileIO, errors } = fileIOOverFake();
    fake.reply('plugin:fs|write_file', { error: 'forbidden path: /etc/hero.ulo' });
    expect(await fileIO.saveUlo(createDocument(2, 2), '/etc/hero.ulo')).toEqual({
      status: 'failed',
      message: 'forbidden path: /etc/hero.ulo',
    });
    expect(errors.mock.calls).toEqual([['Failed to save file:', 'forbidden path: /etc/hero.ulo']]);
  });
});

describe('opening documents', () => {
  it.each([
    ['/art/Sprite.PSD', 'psd'],
    ['/art/walk.ase', 'ase'],
    ['/art/walk.Aseprite', 'ase'],
    ['/art/old.belum', 'ulo'],
    ['/art/hero.ulo', 'ulo'],
  ])('routes %s by its lower-cased name to %s', async (path, kind) => {
    const { fake, fileIO } = fileIOOverFake();
    fake.reply('plugin:dialog|open', { result: path });
    fake.reply('plugin:fs|read_file', { result: bytesOf('{"version":6}') });
    const outcome = await fileIO.openDocumentFile();
    expect(outcome.status === 'done' && outcome.value.kind).toBe(kind);
    if (outcome.status === 'done' && outcome.value.kind === 'ulo') expect(outcome.value.raw).toEqual({ version: 6 });
    expect(fake.calls[0].args).toEqual({
      filters: [{ name: 'Ulo Editor / PSD / Aseprite', extensions: ['ulo', 'belum', 'psd', 'ase', 'aseprite'] }],
      multiple: false,
    });
  });

  it.each([
    ['a document', (fileIO: FileIOApi) => fileIO.openDocumentFile(), 'Failed to load file:'],
    ['a document as a part', (fileIO: FileIOApi) => fileIO.openUloFile(), 'Failed to read .ulo file:'],
  ])('answers a closed dialog for %s as cancelled and a file that is not JSON as failed, logged as %s', async (_case, open, logged) => {
    const { fake, fileIO, errors } = fileIOOverFake();
    fake.reply('plugin:dialog|open', { result: null });
    expect(await open(fileIO)).toEqual({ status: 'cancelled' });
    fake.reply('plugin:dialog|open', { result: '/art/broken.ulo' });
    fake.reply('plugin:fs|read_file', { result: bytesOf('{"version": 6,') });
    expect((await open(fileIO)).status).toBe('failed');
    expect(errors.mock.calls.map((call) => call[0])).toEqual([logged]);
  });

  it('reads dropped documents through the host a piece at a time and fails on a refusal or unparsable text', async () => {
    const { fake, fileIO, errors } = fileIOOverFake();
    // A document of two pieces: the second begins where the first (of a whole piece) ended.
    const large = bytesOf(JSON.stringify({ width: 2, note: 'x'.repeat(hostPieceBytes) }));
    fake.reply('read_dropped_file', (args) => {
      if (args.path === '/drop/secret.ulo') throw 'forbidden path: /drop/secret.ulo';
      const offset = args.offset as number;
      const whole = args.path === '/drop/large.ulo' ? large : bytesOf(args.path === '/drop/a.ulo' ? '{"width":2}' : 'not json');
      return whole.subarray(offset, offset + (args.length as number));
    });
    expect(await fileIO.openDroppedDocument('/drop/a.ulo')).toEqual({
      status: 'done',
      value: { kind: 'ulo', raw: { width: 2 }, path: '/drop/a.ulo' },
    });
    const opened = await fileIO.openDroppedDocument('/drop/large.ulo');
    expect(opened.status === 'done' && opened.value.kind === 'ulo' && opened.value.raw).toEqual({ width: 2, note: 'x'.repeat(hostPieceBytes) });
    const largeReads = fake.calls.filter((call) => call.args.path === '/drop/large.ulo').map((call) => [call.args.offset, call.args.length]);
    expect(largeReads).toEqual([
      [0, hostPieceBytes],
      [hostPieceBytes, hostPieceBytes],
    ]);
    expect(await fileIO.openDroppedDocument('/drop/secret.ulo')).toEqual({ status: 'failed', message: 'forbidden path: /drop/secret.ulo' });
    expect((await fileIO.openDroppedDocument('/drop/b.ulo')).status).toBe('failed');
    expect(errors.mock.calls.map((call) => call[0])).toEqual(['Failed to parse dropped .ulo:', 'Failed to parse dropped .ulo:']);
  });

  it('gathers a dropped picture whole from its pieces, refused past what a dropped picture may have', async () => {
    const { fake, fileIO } = fileIOOverFake();
    const piece = new Uint8Array(hostPieceBytes).fill(7);
    // The host's word on a file beyond the limit is passed on; so is a file that grew past it since.
    fake.reply('read_dropped_file', (args) => {
      if (args.path === '/drop/refused.png') throw 'file is too large';
      const pieces = args.path === '/drop/grown.png' ? 20 : 1.5;
      return piece.subarray(0, Math.max(0, Math.min(hostPieceBytes, pieces * hostPieceBytes - (args.offset as number))));
    });
    const read = await fileIO.readDroppedFile('/drop/a.png');
    expect(read.status === 'done' && [read.value.length, read.value[0], read.value.at(-1)]).toEqual([1.5 * hostPieceBytes, 7, 7]);
    expect(await fileIO.readDroppedFile('/drop/refused.png')).toEqual({ status: 'failed', message: 'file is too large' });
    expect(await fileIO.readDroppedFile('/drop/grown.png')).toEqual({ status: 'failed', message: 'file is too large' });
    // The grown file was read no further than the piece past the limit and the one asked for ahead.
    expect(fake.calls.filter((call) => call.args.path === '/drop/grown.png')).toHaveLength(10);
  });
});

describe('exports through save dialogs', () => {
  it('writes the active frame as PNG and the GIF bytes under the chosen paths', async () => {
    const { fake, fileIO, frameRgba } = fileIOOverFake();
    fake.reply('plugin:dialog|save', (args) => `/out/${args.defaultPath as string}`);
    fake.reply('plugin:fs|write_file', { result: null });
    expect(await fileIO.exportPng()).toEqual({ status: 'done', value: '/out/untitled.png' });
    expect(await fileIO.exportGif(true)).toEqual({ status: 'done', value: '/out/untitled.gif' });
    const writes = fake.calls.filter((call) => call.cmd === 'plugin:fs|write_file');
    expect(writes[0].args.data).toEqual(encodePng(frameRgba, 2, 1));
    expect(text(writes[1].args.data as Uint8Array)).toBe('GIF baked');
    const filters = fake.calls.filter((call) => call.cmd === 'plugin:dialog|save').map((call) => call.args.filters);
    expect(filters).toEqual([[{ name: 'PNG Image', extensions: ['png'] }], [{ name: 'Animated GIF', extensions: ['gif'] }]]);
  });

  it('names the sprite sheet’s side files after the chosen image, whatever the case of its extension', async () => {
    const { fake, fileIO } = fileIOOverFake();
    fake.reply('plugin:dialog|save', { result: '/out/hero.PNG' });
    fake.reply('plugin:fs|write_file', { result: null });
    fake.reply('write_beside', { result: null });
    const built: string[] = [];
    const outcome = await fileIO.exportSpriteSheet(
      (fileName) => {
        built.push(fileName);
        return { rgba: new Uint8Array(4), width: 1, height: 1, json: { meta: { image: fileName } }, extras: [{ ext: '.tres', text: 'tiles' }] };
      },
      { suggestName: 'hero.png', writeJson: true },
    );
    expect(outcome).toEqual({ status: 'done', value: 'hero.PNG' });
    expect(built).toEqual(['hero.PNG']);
    expect(fake.calls.filter((call) => call.cmd === 'write_beside').map((call) => call.args)).toEqual([
      { anchor: '/out/hero.PNG', name: 'hero.json', text: JSON.stringify({ meta: { image: 'hero.PNG' } }, null, 2) },
      { anchor: '/out/hero.PNG', name: 'hero.tres', text: 'tiles' },
    ]);
  });

  it('fails an export whose write the host refuses, naming the reason', async () => {
    const { fake, fileIO, errors } = fileIOOverFake();
    fake.reply('plugin:dialog|save', { result: '/out/a.png' });
    fake.reply('plugin:fs|write_file', { error: 'No space left on device (os error 28)' });
    expect(await fileIO.exportPng()).toEqual({ status: 'failed', message: 'No space left on device (os error 28)' });
    expect(errors.mock.calls).toEqual([['Failed to export PNG:', 'No space left on device (os error 28)']]);
  });
});

describe('documents larger than one call', () => {
  it('saves a large document a piece at a time and opens it again a piece at a time, to the same file', async () => {
    const { fake, fileIO } = fileIOOverFake();
    const stored = new Map<string, Uint8Array>();
    let staged: Uint8Array[] = [];
    fake.reply('write_file_begin', ({ path }) => (path === '/work/big.ulo' ? ((staged = []), 1) : null));
    fake.reply('write_file_piece', ({ data }) => void staged.push((data as Uint8Array).slice()));
    fake.reply('write_file_end', () => void stored.set('/work/big.ulo', joinedBytes(staged)));
    fake.reply('plugin:dialog|open', { result: '/work/big.ulo' });
    fake.reply('plugin:fs|read_file', ({ path, offset, length }) => {
      const file = stored.get(path as string)!;
      return file.subarray(offset as number, (offset as number) + (length as number));
    });
    const side = 2048;
    const frames = [frame('f1'), frame('f2'), frame('f3')];
    const cels = new Map<string, Cel>(frames.map((f, i) => [celKey('l', f.id), cel('l', f.id, new Uint8Array(side * side).map((_, k) => (k * (i + 3)) % 7))]));
    const document = fixtureDocument({ width: side, height: side, layers: [layer('l')], frames, cels });

    expect(await fileIO.saveUlo(document, '/work/big.ulo')).toEqual({ status: 'done', value: '/work/big.ulo' });
    const expected = JSON.stringify(toDocumentFile(document), null, 2);
    expect(text(stored.get('/work/big.ulo')!)).toBe(expected);
    expect(fake.calls.some((call) => call.cmd === 'plugin:fs|write_file')).toBe(false);

    const opened = await fileIO.openDocumentFile();
    if (opened.status !== 'done' || opened.value.kind !== 'ulo') throw new Error('the document did not open');
    expect(JSON.stringify(toDocumentFile(fromDocumentFile(opened.value.raw)!), null, 2)).toBe(expected);
    expect(fake.calls.filter((call) => call.cmd === 'plugin:fs|read_file').length).toBeGreaterThan(1);
  });
});

describe('saves that wait on the host', () => {
  /** 2048² over three frames: a file of about 17 MB, which goes to the host in three pieces. */
  function threeFrames() {
    const side = 2048;
    const frames = [frame('f1'), frame('f2'), frame('f3')];
    const cels = new Map<string, Cel>(frames.map((f, i) => [celKey('l', f.id), cel('l', f.id, new Uint8Array(side * side).map((_, k) => (k * (i + 3)) % 7))]));
    return fixtureDocument({ width: side, height: side, layers: [layer('l')], frames, cels });
  }

  /** A host writing staged files; `onPiece` runs as each piece arrives. */
  function stagingHost(onPiece: (count: number) => void) {
    const { fake, fileIO } = fileIOOverFake();
    const stored = new Map<string, Uint8Array>();
    let staged: Uint8Array[] = [];
    fake.reply('write_file_begin', () => ((staged = []), 1));
    fake.reply('write_file_piece', ({ data }) => {
      staged.push((data as Uint8Array).slice());
      onPiece(staged.length);
    });
    fake.reply('write_file_end', () => void stored.set('/work/big.ulo', joinedBytes(staged)));
    fake.reply('write_file_abort', () => (staged = []));
    return { fake, fileIO, stored };
  }

  it('writes the document as it was when the save began while its pieces are made and edited between', async () => {
    const document = threeFrames();
    const expected = JSON.stringify(toDocumentFile(document), null, 2);
    const { editor } = editorWith(document);
    editor.setActiveLayer('l');
    const { fileIO, stored } = stagingHost((count) => {
      if (count !== 1) return;
      for (const frameId of ['f1', 'f2', 'f3']) {
        editor.setActiveFrame(frameId);
        editor.startStroke();
        for (let x = 0; x < 2048; x += 3) editor.setPixel(x, 2047, true);
        editor.endStroke();
      }
    });
    const outcome = await fileIO.saveUlo(document, '/work/big.ulo');
    expect(outcome).toEqual({ status: 'done', value: '/work/big.ulo' });
    expect(text(stored.get('/work/big.ulo')!)).toBe(expected);
    expect(JSON.stringify(toDocumentFile(document), null, 2)).not.toBe(expected);
  }, 20_000);

  it('shows its progress only once the path is chosen: every image the file lists, counted as it is written', async () => {
    const document = threeFrames();
    const { fake, fileIO } = stagingHost(() => undefined);
    const shown: string[] = [];
    const progress: SaveProgress = async (total, write) => {
      shown.push(`start ${total} after ${fake.calls.map((call) => call.cmd).join(',')}`);
      await write((done, all) => shown.push(`${done}/${all}`));
      shown.push('end');
    };
    fake.reply('plugin:dialog|save', { result: null });
    expect(await fileIO.saveUlo(document, null, 'big.ulo', {}, progress)).toEqual({ status: 'cancelled' });
    expect(shown).toEqual([]);
    fake.reply('plugin:dialog|save', { result: '/work/big.ulo' });
    expect(await fileIO.saveUlo(document, null, 'big.ulo', {}, progress)).toEqual({ status: 'done', value: '/work/big.ulo' });
    expect(shown).toEqual(['start 3 after plugin:dialog|save,plugin:dialog|save', '1/3', '2/3', '3/3', 'end']);
  }, 20_000);

  it.each([
    ['the host refuses a piece', 'No space left on device (os error 28)', () => { throw 'No space left on device (os error 28)'; }],
    [
      'an image changes in place without a word while the file is on its way',
      documentChangedWhileWritten,
      (document: Document) => {
        const pixels = document.cels.get(celKey('l', 'f3'))!.pixels;
        pixels[0] = 6;
        noteImageWrite(pixels);
      },
    ],
  ])('fails the save when %s, saying why, the staged file dropped and the old one kept', async (_, message, fault) => {
    const document = threeFrames();
    const { fake, fileIO, stored } = stagingHost((count) => {
      if (count === 1) fault(document);
    });
    stored.set('/work/big.ulo', bytesOf('the old file'));
    expect(await fileIO.saveUlo(document, '/work/big.ulo')).toEqual({ status: 'failed', message });
    expect(fake.calls.map((call) => call.cmd).filter((cmd) => cmd.startsWith('write_file_')).slice(-2)).toEqual(['write_file_piece', 'write_file_abort']);
    expect(text(stored.get('/work/big.ulo')!)).toBe('the old file');
  }, 20_000);
});

describe('documents read into arrays the host fills', () => {
  /**
   * A fake host whose open dialog picks one file, each piece of which it reads into the array it is
   * handed, as the web view's process does, else into a new one.
   */
  function hostFillingArrays(file: Uint8Array, refusedAt = -1, path = '/work/big.ulo') {
    const { fake, fileIO, errors } = fileIOOverFake();
    fake.reply('plugin:dialog|open', { result: path });
    fake.reply('plugin:fs|read_file', ({ offset, length, into }) => {
      if (offset === refusedAt) throw `reading ${path} failed (no file is granted at this address)`;
      const bytes = file.subarray(offset as number, (offset as number) + (length as number));
      if (!(into instanceof Uint8Array)) return bytes.slice();
      into.set(bytes);
      return into.subarray(0, bytes.length);
    });
    return { fake, fileIO, errors };
  }

  it('opens a document of many pieces, images and keys running across them, the same as it was saved; a piece refused midway fails the open', async () => {
    const side = 2048;
    const frames = [frame('f1'), frame('f2'), frame('f3'), frame('f4')];
    const cels = new Map<string, Cel>(frames.map((f, i) => [celKey('l', f.id), cel('l', f.id, new Uint8Array(side * side).map((_, k) => (k * (i + 5) + (k >> 11)) % 13))]));
    const document = fixtureDocument({ width: side, height: side, layers: [layer('l')], frames, cels });
    const file = bytesOf(JSON.stringify(toDocumentFile(document), null, 2));
    const expected = JSON.stringify(toDocumentFile(document), null, 2);

    const { fake, fileIO } = hostFillingArrays(file);
    const opened = await fileIO.openDocumentFile();
    if (opened.status !== 'done' || opened.value.kind !== 'ulo') throw new Error('the document did not open');
    expect(JSON.stringify(toDocumentFile(fromDocumentFile(opened.value.raw)!), null, 2)).toBe(expected);
    expect(fake.calls.filter((call) => call.cmd === 'plugin:fs|read_file').length).toBeGreaterThan(2);

    const refusing = hostFillingArrays(file, 2 * hostPieceBytes);
    expect(await refusing.fileIO.openDocumentFile()).toEqual({ status: 'failed', message: 'reading /work/big.ulo failed (no file is granted at this address)' });
    expect(refusing.errors.mock.calls.map((call) => call[0])).toEqual(['Failed to load file:']);
  });

  it('imports a picked picture of several pieces from the arrays the host fills, never read whole, with its exact colours; a piece refused midway fails the import', async () => {
    const rgba = Uint8Array.from({ length: 6 * 5 * 4 }, (_, i) => (i * 37 + (i >> 2)) & 255);
    const file = pieceSpanningPng(rgba, 6, 5, 2 * hostPieceBytes - 60);
    const { fake, fileIO } = hostFillingArrays(file, -1, '/art/big.picture.png');
    const outcome = await fileIO.importImage();
    if (outcome.status !== 'done') throw new Error(`the picture was not staged: ${JSON.stringify(outcome)}`);
    expect(outcome.value).toMatchObject({ name: 'big.picture', originalWidth: 6, originalHeight: 5 });
    expect(Array.from(outcome.value.imageData)).toEqual(Array.from(rgba));
    const reads = fake.calls.filter((call) => call.cmd === 'plugin:fs|read_file');
    expect(reads.map((call) => [call.args.offset, call.args.length])).toEqual([0, 1, 2].map((piece) => [piece * hostPieceBytes, hostPieceBytes]));
    expect(reads.some((call) => call.args.into instanceof Uint8Array)).toBe(true);

    const refusing = hostFillingArrays(file, hostPieceBytes, '/art/big.picture.png');
    expect(await refusing.fileIO.importImage()).toEqual({ status: 'failed', message: 'reading /art/big.picture.png failed (no file is granted at this address)' });
    expect(refusing.errors.mock.calls.map((call) => call[0])).toEqual(['Failed to import image:']);
  });
});

describe('a GIF written as its frames are made', () => {
  it('makes the pieces only once a path is chosen and writes each run before the next pieces are made', async () => {
    const fake = createFakeShell();
    const piece = (k: number) => new Uint8Array(5 << 20).fill(k);
    /** What the host had been sent when each piece was asked for. */
    const sentBefore: string[][] = [];
    async function* gifPieces() {
      for (let k = 1; k <= 3; k++) {
        sentBefore.push(fake.calls.map((call) => call.cmd).filter((cmd) => cmd.startsWith('write_file')));
        yield piece(k);
      }
    }
    const fileIO = createFileIO(createHostFileService(fake), {
      exportPngPixels: () => new Uint8Array(4),
      canvasSize: () => ({ width: 1, height: 1 }),
      exportGifBytes: () => gifPieces(),
    });
    fake.reply('plugin:dialog|save', { result: null });
    expect(await fileIO.exportGif()).toEqual({ status: 'cancelled' });
    expect(sentBefore).toEqual([]);

    const staged: Uint8Array[] = [];
    fake.reply('plugin:dialog|save', { result: '/out/walk.gif' });
    fake.reply('write_file_begin', ({ path }) => (path === '/out/walk.gif' ? 7 : null));
    fake.reply('write_file_piece', ({ stream, data }) => void (stream === 7 && staged.push((data as Uint8Array).slice())));
    fake.reply('write_file_end', { result: null });
    expect(await fileIO.exportGif()).toEqual({ status: 'done', value: '/out/walk.gif' });
    // Ten megabytes had come after the second piece: one run went to the host before the third was made.
    expect(sentBefore).toEqual([[], [], ['write_file_begin', 'write_file_piece']]);
    // Compared whole: element by element, 15 MB would take minutes.
    expect(Buffer.from(joinedBytes(staged)).equals(joinedBytes([piece(1), piece(2), piece(3)]))).toBe(true);
  });
});

describe('picking palette files and pictures for the palette', () => {
  it.each<[string, string, Uint8Array, unknown]>([
    ['a palette file as its text', '/pal/dawn.gpl', bytesOf('GIMP Palette\n'), { status: 'done', value: { filename: '/pal/dawn.gpl', text: 'GIMP Palette\n' } }],
    [
      'a palette file beyond 1 MB refused before it is read as a palette',
      '/pal/huge.hex',
      new Uint8Array((1 << 20) + 1),
      { status: 'failed', message: 'the palette file is too large: 1.0 MB (at most 1 MB)' },
    ],
  ])('%s', async (_case, path, bytes, outcome) => {
    const { fake, fileIO } = fileIOOverFake();
    fake.reply('plugin:dialog|open', { result: path });
    fake.reply('plugin:fs|read_file', { result: bytes });
    expect(await fileIO.openPaletteFile()).toEqual(outcome);
    expect(fake.calls[0].args.filters).toEqual([{ name: 'Palette (.hex / .gpl)', extensions: ['hex', 'gpl'] }]);
  });

  it('decodes a picked picture, and refuses one of 100 MB or one that is no picture with the reason', async () => {
    const { fake, fileIO } = fileIOOverFake();
    const rgba = new Uint8Array([1, 2, 3, 255, 4, 5, 6, 255]);
    fake.reply('plugin:dialog|open', { result: '/art/two.png' });
    fake.reply('plugin:fs|read_file', { result: encodePng(rgba, 2, 1) });
    expect(await fileIO.pickImageRgba()).toEqual({ status: 'done', value: { name: 'two.png', rgba } });

    fake.reply('plugin:fs|read_file', { result: new Uint8Array(100 << 20) });
    expect(await fileIO.pickImageRgba()).toEqual({ status: 'failed', message: 'the picture is too large: 100.0 MB (at most 64 MB)' });
    fake.reply('plugin:fs|read_file', { result: bytesOf('not a picture') });
    expect(await fileIO.pickImageRgba()).toEqual({ status: 'failed', message: 'not a picture file (PNG, GIF, JPEG, WebP or BMP)' });
    fake.reply('plugin:dialog|open', { result: null });
    expect(await fileIO.pickImageRgba()).toEqual({ status: 'cancelled' });
  });
});
