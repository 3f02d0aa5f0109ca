import type { ShellPort } from './shellPort';

/*
 * Large files cross between page and host a piece at a time, so that neither side ever holds one
 * as a single message: the base64 text of a message, its copies on the way and its decoding would
 * each be as large as the file.
 */

type Invoke = ShellPort['invoke'];

/** The most bytes one call carries: a file up to this size goes in one call, a larger one in pieces of this size. */
export const hostPieceBytes = 8 * 1024 * 1024;

/**
 * A file in the file-access scope, read a piece at a time (with `read: 'read_dropped_file'`, a file
 * dropped or handed over, with the checks of its whole read). The host reads the next piece while
 * the caller takes in the one before. With `reusePieces` a piece may be read into the array of the
 * piece before the one before it (where the road allows), so that a long read holds two arrays
 * instead of leaving one behind per piece: the caller must keep no piece once it asks for the next.
 */
export async function* readFilePieces(
  invoke: Invoke,
  path: string,
  options: { reusePieces?: boolean; read?: 'plugin:fs|read_file' | 'read_dropped_file' } = {},
): AsyncGenerator<Uint8Array> {
  const request = (offset: number, into: Uint8Array | null) => {
    const piece = invoke(options.read ?? 'plugin:fs|read_file', { path, offset, length: hostPieceBytes, ...(into && { into }) });
    // A piece asked for ahead that is never taken (the caller stopped) must not fail unheard.
    piece.catch(() => undefined);
    return piece;
  };
  let next = request(0, null);
  // The piece handed out last: the caller is done with it once it asks for the next.
  let spare: Uint8Array | null = null;
  for (let offset = 0; ; ) {
    const piece = await next;
    if (!(piece instanceof Uint8Array)) throw 'reading the file answered something other than bytes';
    const more = piece.length === hostPieceBytes;
    offset += piece.length;
    if (more) next = request(offset, options.reusePieces ? spare : null);
    if (piece.length > 0) yield piece;
    if (!more) return;
    spare = piece;
  }
}

/** How one file is written: whole in one call, or begun as a stream that pieces follow. */
export interface FileWrite {
  /** The one call that writes a file of at most `hostPieceBytes`; its answer is the write's. */
  whole(bytes: Uint8Array): Promise<unknown>;
  /** The command and arguments that begin the file as a stream (answering its number). */
  begin: { cmd: string; args: Record<string, unknown> };
  /** The most bytes one call carries, whole or as a piece of the stream: `hostPieceBytes` unless told fewer. */
  runBytes?: number;
}

/**
 * Bytes gathered into runs of at most a given size, copied in as they come into one buffer that
 * every run uses again: a long write makes no garbage per run or per piece, and a piece is the
 * writer's again as soon as it is added.
 */
class RunGatherer {
  private buffer = new Uint8Array(0);
  size = 0;

  constructor(private readonly runBytes: number) {}

  /** Copies in as much of `piece` as the run has room for; answers the rest. */
  fill(piece: Uint8Array): Uint8Array {
    const part = piece.subarray(0, this.runBytes - this.size);
    const needed = this.size + part.length;
    if (this.buffer.length < needed) {
      // A small file grows its buffer by doubling; past an eighth of a run it takes the whole run
      // at once, so a long write leaves no trail of outgrown buffers.
      const grown = new Uint8Array(needed > this.runBytes / 8 ? this.runBytes : Math.max(needed, 2 * this.buffer.length));
      grown.set(this.buffer.subarray(0, this.size));
      this.buffer = grown;
    }
    this.buffer.set(part, this.size);
    this.size += part.length;
    return piece.subarray(part.length);
  }

  /** The bytes gathered, as a view that stays whole only until the next `fill`; the run starts empty again. */
  take(): Uint8Array {
    const run = this.buffer.subarray(0, this.size);
    this.size = 0;
    return run;
  }
}

/**
 * Writes a file from pieces as they come (each piece may be filled again by its maker once the
 * next is asked for). A file that stays within one run (`runBytes`, else `hostPieceBytes`) is
 * written whole; a larger one goes as a stream of runs of that size, which the host keeps aside
 * and puts in place only when the last has arrived: a failure anywhere leaves the old file as it
 * was. Each run is a view of one buffer used again for the next run once the host has answered,
 * so a call's bytes are its own only until it answers. The answer is the host's for the write
 * (the path written).
 */
export async function writeFilePieces(invoke: Invoke, write: FileWrite, pieces: Iterable<Uint8Array> | AsyncIterable<Uint8Array>): Promise<unknown> {
  const run = new RunGatherer(Math.min(hostPieceBytes, write.runBytes ?? hostPieceBytes));
  let stream: unknown = null;
  try {
    for await (const piece of pieces) {
      // A run is sent only once a byte beyond it comes, so a file of exactly one run is written whole.
      for (let rest = run.fill(piece); rest.length > 0; rest = run.fill(rest)) {
        stream ??= await invoke(write.begin.cmd, write.begin.args);
        await invoke('write_file_piece', { stream, data: run.take() });
      }
    }
    if (stream === null) return await write.whole(run.take());
    if (run.size > 0) await invoke('write_file_piece', { stream, data: run.take() });
    return await invoke('write_file_end', { stream });
  } catch (failure) {
    if (stream !== null) await invoke('write_file_abort', { stream }).catch(() => undefined);
    throw failure;
  }
}

/** Replaces a file in the file-access scope with the pieces (plugin:fs|write_file when it is small). */
export function replaceFile(invoke: Invoke, path: string, pieces: Iterable<Uint8Array> | AsyncIterable<Uint8Array>): Promise<unknown> {
  const whole = (data: Uint8Array) => invoke('plugin:fs|write_file', { path, data });
  return writeFilePieces(invoke, { whole, begin: { cmd: 'write_file_begin', args: { path } } }, pieces);
}

/**
 * Writes a file at a relative path beside a saved document (the host checks the path and makes
 * its folders) from pieces as they come; the answer is the absolute path written.
 */
export async function writeBesideDocumentPieces(
  invoke: Invoke,
  docPath: string,
  rel: string,
  pieces: Iterable<Uint8Array> | AsyncIterable<Uint8Array>,
): Promise<string> {
  const whole = (bytes: Uint8Array) => invoke('agent_write_file', { docPath, rel, bytes });
  const written = await writeFilePieces(invoke, { whole, begin: { cmd: 'agent_write_file_begin', args: { docPath, rel } } }, pieces);
  if (typeof written !== 'string') throw 'writing beside the document answered something other than a path';
  return written;
}
