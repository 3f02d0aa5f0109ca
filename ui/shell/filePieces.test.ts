import { describe, expect, it } from 'vitest';
import { encodeBase64 } from '../core/document/base64Bytes';
import { joinedBytes } from '../core/document/joinedBytes';
import { createFakeShell } from './fakeShell';
import { hostPieceBytes, readFilePieces, replaceFile, writeFilePieces } from './filePieces';

/** Bytes of a given length, each its position's low byte mixed a little. */
const patterned = (length: number, seed = 0) => Uint8Array.from({ length }, (_, i) => (i * 7 + (i >> 9) + seed) & 0xff);

/** Byte arrays compared through their base64 text, far quicker than element by element. */
const asText = (bytes: Uint8Array) => encodeBase64(bytes);

/** A fake host that keeps one file: whole writes, streams of pieces, and reads of a range. */
function hostWithFile(initial: Uint8Array = new Uint8Array(0)) {
  const shell = createFakeShell();
  let file = initial;
  let staged: Uint8Array[] = [];
  shell.reply('plugin:fs|write_file', ({ data }) => void (file = data as Uint8Array));
  shell.reply('write_file_begin', () => {
    staged = [];
    return 7;
  });
  shell.reply('write_file_piece', ({ data }) => void staged.push((data as Uint8Array).slice()));
  shell.reply('write_file_end', () => {
    file = new Uint8Array(staged.reduce((sum, piece) => sum + piece.length, 0));
    let at = 0;
    for (const piece of staged) {
      file.set(piece, at);
      at += piece.length;
    }
    return '/art/hero.ulo';
  });
  shell.reply('write_file_abort', () => void (staged = []));
  shell.reply('plugin:fs|read_file', ({ offset, length }) => file.slice(offset as number, (offset as number) + (length as number)));
  return { shell, file: () => file, commands: () => shell.calls.map((call) => call.cmd) };
}

describe('writing a file in pieces', () => {
  it('writes a file within one call whole, as before', async () => {
    const host = hostWithFile();
    const pieces = [patterned(1000), patterned(hostPieceBytes - 1000, 3)];
    await replaceFile(host.shell.invoke, '/art/hero.ulo', pieces);
    expect(host.commands()).toEqual(['plugin:fs|write_file']);
    expect(host.file().length).toBe(hostPieceBytes);
  });

  it('streams a larger file in runs of one call each, taking lazy pieces only as they are sent', async () => {
    const host = hostWithFile(patterned(5));
    const source = [patterned(3 << 20, 1), patterned(hostPieceBytes + 123, 2), patterned(1 << 20, 3)];
    const taken: string[][] = [];
    function* lazily() {
      for (const piece of source) {
        taken.push(host.commands());
        yield piece;
      }
    }
    expect(await replaceFile(host.shell.invoke, '/art/hero.ulo', lazily())).toBe('/art/hero.ulo');
    expect(taken[2]).toContain('write_file_piece');
    const sent = host.shell.calls.filter((call) => call.cmd === 'write_file_piece').map((call) => (call.args.data as Uint8Array).length);
    expect(sent.every((length) => length <= hostPieceBytes)).toBe(true);
    const whole = new Uint8Array(source.reduce((sum, piece) => sum + piece.length, 0));
    source.reduce((at, piece) => (whole.set(piece, at), at + piece.length), 0);
    expect(asText(host.file())).toBe(asText(whole));
    expect(host.commands().at(-1)).toBe('write_file_end');
  });

  it.each([
    ['within one run whole', 1 << 16, ['plugin:fs|write_file']],
    ['a byte past one run as a stream of two', (1 << 16) + 1, ['write_file_begin', 'write_file_piece', 'write_file_piece', 'write_file_end']],
    ['of several runs as a stream of runs', (7 << 16) / 2, ['write_file_begin', ...Array<string>(4).fill('write_file_piece'), 'write_file_end']],
  ])('writes a file %s when told a shorter run', async (_, size, commands) => {
    const host = hostWithFile(patterned(5));
    const content = patterned(size, 4);
    // Pieces as an encoder hands them out, smaller than a run.
    const pieces = Array.from({ length: Math.ceil(size / 5000) }, (_, k) => content.subarray(k * 5000, (k + 1) * 5000));
    const whole = (data: Uint8Array) => host.shell.invoke('plugin:fs|write_file', { path: '/art/hero.gif', data });
    await writeFilePieces(host.shell.invoke, { whole, begin: { cmd: 'write_file_begin', args: {} }, runBytes: 1 << 16 }, pieces);
    expect(host.commands()).toEqual(commands);
    const runs = host.shell.calls.filter((call) => call.cmd === 'write_file_piece').map((call) => (call.args.data as Uint8Array).length);
    expect(runs.every((length) => length <= 1 << 16)).toBe(true);
    expect(asText(host.file())).toBe(asText(content));
  });

  it.each([
    ['within one run', 3000],
    ['of several runs', (5 << 16) + 777],
  ])('writes a file %s whose maker fills one array again for every piece, as it was made', async (_, size) => {
    const host = hostWithFile(patterned(5));
    const content = patterned(size, 6);
    function* oneArray() {
      const piece = new Uint8Array(1000);
      for (let at = 0; at < size; at += piece.length) {
        const part = content.subarray(at, at + piece.length);
        piece.set(part);
        yield piece.subarray(0, part.length);
      }
    }
    const whole = (data: Uint8Array) => host.shell.invoke('plugin:fs|write_file', { path: '/art/hero.ulo', data });
    await writeFilePieces(host.shell.invoke, { whole, begin: { cmd: 'write_file_begin', args: {} }, runBytes: 1 << 16 }, oneArray());
    expect(asText(host.file())).toBe(asText(content));
  });

  it('ends a stream that fails midway, leaving the old file, and passes the failure on', async () => {
    const host = hostWithFile(patterned(5));
    function* failing() {
      yield patterned(hostPieceBytes + 1);
      throw new Error('the encoder gave up');
    }
    await expect(replaceFile(host.shell.invoke, '/art/hero.ulo', failing())).rejects.toThrow('the encoder gave up');
    expect(host.commands()).toEqual(['write_file_begin', 'write_file_piece', 'write_file_abort']);
    expect(host.file()).toEqual(patterned(5));

    host.shell.reply('write_file_piece', { error: 'No space left on device (os error 28)' });
    await expect(replaceFile(host.shell.invoke, '/art/hero.ulo', [patterned(hostPieceBytes * 2)])).rejects.toBe('No space left on device (os error 28)');
    expect(host.commands().at(-1)).toBe('write_file_abort');
  });
});

describe('reading a file in pieces', () => {
  it.each([
    ['a small file', 10],
    ['a file of exactly two pieces', 2 * hostPieceBytes],
    ['a file of two pieces and a bit', 2 * hostPieceBytes + 5],
    ['an empty file', 0],
  ])('reads %s whole, one piece per call', async (_, size) => {
    const host = hostWithFile(patterned(size));
    const pieces: Uint8Array[] = [];
    for await (const piece of readFilePieces(host.shell.invoke, '/art/hero.ulo')) pieces.push(piece);
    expect(pieces.every((piece) => piece.length > 0 && piece.length <= hostPieceBytes)).toBe(true);
    expect(pieces.reduce((sum, piece) => sum + piece.length, 0)).toBe(size);
    expect(host.shell.calls.map((call) => call.args.offset)).toEqual(Array.from({ length: Math.floor(size / hostPieceBytes) + 1 }, (_, k) => k * hostPieceBytes));
  });

  /**
   * A host that reads each piece into the array it is handed, as the web view's process does, and
   * notes how many pieces the caller had taken in when each was asked for; it refuses the piece at
   * `refusedAt`.
   */
  function hostReadingIntoArrays(file: Uint8Array, refusedAt = -1) {
    const shell = createFakeShell();
    const asked: { offset: number; takenIn: number }[] = [];
    let takenIn = 0;
    shell.reply('plugin:fs|read_file', ({ offset, length, into }) => {
      const start = offset as number;
      asked.push({ offset: start, takenIn });
      if (start === refusedAt) throw 'reading /art/hero.ulo failed (no file is granted at this address)';
      const bytes = file.subarray(start, start + (length as number));
      if (!(into instanceof Uint8Array)) return bytes.slice();
      into.set(bytes);
      return into.subarray(0, bytes.length);
    });
    return { shell, asked, tookIn: () => takenIn++ };
  }

  it('reads at most one piece ahead, in order, each piece whole while it is held', async () => {
    const file = patterned(4 * hostPieceBytes + 77, 5);
    const host = hostReadingIntoArrays(file);
    let offset = 0;
    for await (const piece of readFilePieces(host.shell.invoke, '/art/hero.ulo', { reusePieces: true })) {
      // The piece ahead is in already: had it gone into this piece's array, these bytes would be its.
      expect(asText(piece)).toBe(asText(file.subarray(offset, offset + piece.length)));
      offset += piece.length;
      host.tookIn();
    }
    expect(offset).toBe(file.length);
    expect(host.asked.map((read) => read.offset)).toEqual([0, 1, 2, 3, 4].map((k) => k * hostPieceBytes));
    // Piece k is asked for once the caller has taken in all but the one before it.
    expect(host.asked.map((read) => read.takenIn)).toEqual([0, 0, 1, 2, 3]);
  });

  it('ends with the refusal of a piece midway, after the pieces before it and asking for none beyond', async () => {
    const file = patterned(4 * hostPieceBytes, 9);
    const host = hostReadingIntoArrays(file, 2 * hostPieceBytes);
    const taken: number[] = [];
    const reading = (async () => {
      for await (const piece of readFilePieces(host.shell.invoke, '/art/hero.ulo', { reusePieces: true })) taken.push(piece.length);
    })();
    await expect(reading).rejects.toBe('reading /art/hero.ulo failed (no file is granted at this address)');
    expect(taken).toEqual([hostPieceBytes, hostPieceBytes]);
    expect(host.asked.map((read) => read.offset)).toEqual([0, hostPieceBytes, 2 * hostPieceBytes]);
  });

  it.each([
    ['a small file', 10, 1],
    ['a file of two pieces and a bit', 2 * hostPieceBytes + 5, 2],
    ['a file of five pieces', 5 * hostPieceBytes - 3, 2],
  ])('reads %s into at most two arrays taking turns when told to reuse its pieces', async (_, size, arrays) => {
    const content = patterned(size, 5);
    const shell = createFakeShell();
    // Reads into the array given, as the web view's own process does, else into a new one.
    shell.reply('plugin:fs|read_file', ({ offset, length, into }) => {
      const bytes = content.subarray(offset as number, (offset as number) + (length as number));
      if (!(into instanceof Uint8Array)) return bytes.slice();
      into.set(bytes);
      return into.subarray(0, bytes.length);
    });
    const seen = new Set<ArrayBufferLike>();
    const taken: Uint8Array[] = [];
    for await (const piece of readFilePieces(shell.invoke, '/art/hero.ulo', { reusePieces: true })) {
      seen.add(piece.buffer);
      // A copy as the piece stands when it is handed out: a piece read into it too early shows.
      taken.push(piece.slice());
    }
    expect(asText(joinedBytes(taken))).toBe(asText(content));
    expect(seen.size).toBe(arrays);
    // The first two pieces are new arrays, every later one is read into an earlier one.
    const intos = shell.calls.map((call) => call.args.into as Uint8Array | undefined);
    expect(intos.slice(0, 2)).toEqual(intos.slice(0, 2).map(() => undefined));
    intos.forEach((into, k) => k >= 2 && expect(into).toBeInstanceOf(Uint8Array));
  });
});
