/*
 * Pieces of files written through the page's own address. A command's arguments carry bytes as
 * base64 text, encoded here, copied at every step of its way and decoded in the host; the body of
 * a post to an address the host granted for the stream (`write_file_url`) crosses in one piece,
 * many times faster. This is how the real host shell carries `write_file_piece`.
 */

type Post = (cmd: string, args: Record<string, unknown>) => Promise<unknown>;

/** Whether a call writes a piece of bytes into a stream begun before. */
export function isPieceWrite(cmd: string, args: Record<string, unknown>): boolean {
  return cmd === 'write_file_piece' && args.data instanceof Uint8Array;
}

/** Beyond this many bytes, a whole file is written as a stream of posted pieces. */
export const postedWholeBytes = 256 * 1024;

/** Whether a call replaces a whole file with more bytes than go well as text in a message. */
export function isLargeWholeWrite(cmd: string, args: Record<string, unknown>): boolean {
  return cmd === 'plugin:fs|write_file' && !args.append && args.data instanceof Uint8Array && args.data.length > postedWholeBytes;
}

/** Whether a call ends a stream, after which its address is gone. */
export function endsStream(cmd: string): boolean {
  return cmd === 'write_file_end' || cmd === 'write_file_abort';
}

/** The addresses of the streams being written, each asked for once. */
export class StreamAddresses {
  private readonly addresses = new Map<unknown, Promise<unknown>>();

  constructor(private readonly post: Post) {}

  /** Appends `args.data` to the stream `args.stream`; answers null like `write_file_piece`. */
  async write(args: Record<string, unknown>): Promise<null> {
    let address = this.addresses.get(args.stream);
    if (address === undefined) {
      address = this.post('write_file_url', { stream: args.stream });
      this.addresses.set(args.stream, address);
    }
    const path = await address;
    if (typeof path !== 'string') throw 'the host granted no address to write the file to';
    let response: Response;
    try {
      response = await fetch(path, { method: 'POST', body: args.data as Uint8Array<ArrayBuffer> });
    } catch {
      throw 'writing the file failed (the host took no bytes)';
    }
    if (!response.ok) throw (await response.text()) || `writing the file failed (${response.status})`;
    return null;
  }

  /**
   * Replaces a file as `plugin:fs|write_file` does (answering null), through a stream: its begin
   * makes the same checks, and the old file stays whole unless every piece arrived.
   */
  async replaceWhole(args: Record<string, unknown>, pieceBytes: number): Promise<null> {
    const data = args.data as Uint8Array;
    const stream = await this.post('write_file_begin', { path: args.path });
    try {
      for (let at = 0; at < data.length; at += pieceBytes) await this.write({ stream, data: data.subarray(at, at + pieceBytes) });
      await this.post('write_file_end', { stream });
    } catch (failure) {
      await this.post('write_file_abort', { stream }).catch(() => undefined);
      throw failure;
    } finally {
      this.forget(stream);
    }
    return null;
  }

  forget(stream: unknown): void {
    this.addresses.delete(stream);
  }
}
