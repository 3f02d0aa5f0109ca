/*
 * Pieces of files read through the page's own address. A command's answer carries bytes as base64
 * text, copied at every step of its way into the page; the host answers a fetch of an address it
 * granted for the file (`file_read_url`) with the bytes themselves, many times faster. Faster still,
 * where the web view's own process has the editor's module loaded, that process reads the granted
 * file itself and hands the page the piece in an array of its own (a response reaches the page a few KiB
 * at a time). This is how the real host shell carries `plugin:fs|read_file` and `read_dropped_file`
 * with an offset and a length.
 */

type Post = (cmd: string, args: Record<string, unknown>) => Promise<unknown>;

/** What the web view's process puts on the editor's page when it reads granted files itself. */
export const PROCESS_READ_ENTRY = '__uloReadFilePiece';

type ProcessRead = (
  address: string,
  offset: number,
  length: number,
  done: (bytes: Uint8Array | null, reason?: string) => void,
  into: Uint8Array | null,
) => void;

function processRead(scope: object): ProcessRead | undefined {
  const read = (scope as Record<string, unknown>)[PROCESS_READ_ENTRY];
  return typeof read === 'function' ? (read as ProcessRead) : undefined;
}

/**
 * For each command whose pieces are read by address, the command that grants the address: a file
 * in the file-access scope, or a dropped or handed-over file, which the host grants only after
 * every check a whole read of it makes.
 */
const addressGrants: ReadonlyMap<string, string> = new Map([
  ['plugin:fs|read_file', 'file_read_url'],
  ['read_dropped_file', 'dropped_file_read_url'],
]);

/**
 * The array a piece read may be read into (`into` of its arguments) in place of a new one: the
 * web view's process reads into it when it holds the piece, and the bytes answered are then a
 * view of it. Other roads answer a new array as before.
 */
function pieceTarget(args: Record<string, unknown>): Uint8Array | null {
  return args.into instanceof Uint8Array ? args.into : null;
}

/** Whether a call reads a piece of a file (an offset and a length given) rather than the whole. */
export function isPieceRead(cmd: string, args: Record<string, unknown>): boolean {
  return addressGrants.has(cmd) && typeof args.offset === 'number' && typeof args.length === 'number';
}

/**
 * The addresses granted for files being read. A read's first piece (offset 0) always asks the host
 * again, so the file is checked at every read; the pieces after it use the same address instead of
 * one command each. A kept address the host has since forgotten is asked for again once.
 */
export class ReadAddresses {
  private static readonly kept = 8;
  private readonly byRead = new Map<string, string>();

  constructor(private readonly post: Post) {}

  /** A piece read (`isPieceRead`) by the command `cmd`. */
  async read(cmd: string, args: Record<string, unknown>, scope: object): Promise<Uint8Array> {
    const grant = addressGrants.get(cmd);
    if (grant === undefined) throw `${cmd} reads no pieces by address`;
    const path = String(args.path);
    const offset = Number(args.offset);
    const length = Number(args.length);
    const into = pieceTarget(args);
    // The same path read both ways is granted by each command on its own.
    const key = `${grant}|${path}`;
    const kept = offset > 0 ? this.byRead.get(key) : undefined;
    if (kept !== undefined) {
      try {
        return await readPiece(kept, { path, offset, length, into }, scope);
      } catch {
        this.byRead.delete(key);
      }
    }
    return readPiece(await this.grant(grant, path, key), { path, offset, length, into }, scope);
  }

  private async grant(grant: string, path: string, key: string): Promise<string> {
    const address = await this.post(grant, { path });
    if (typeof address !== 'string') throw 'the host granted no address to read the file from';
    this.byRead.delete(key);
    this.byRead.set(key, address);
    if (this.byRead.size > ReadAddresses.kept) this.byRead.delete(this.byRead.keys().next().value as string);
    return address;
  }
}

interface PieceRead {
  path: string;
  offset: number;
  length: number;
  into: Uint8Array | null;
}

/** At most `length` bytes of the file from `offset` (fewer at its end). */
async function readPiece(address: string, { path, offset, length, into }: PieceRead, scope: object): Promise<Uint8Array> {
  const read = processRead(scope);
  if (read)
    return new Promise((resolve, reject) =>
      read(
        address,
        offset,
        length,
        (bytes, reason) => (bytes ? resolve(bytes) : reject(`reading ${path} failed (${reason ?? 'no bytes'})`)),
        into,
      ),
    );
  let response: Response;
  try {
    response = await fetch(`${address}/${offset}/${length}`);
  } catch {
    throw `reading ${path} failed (it may have been moved or removed)`;
  }
  if (!response.ok) throw `reading ${path} failed (${response.status})`;
  return new Uint8Array(await response.arrayBuffer());
}
