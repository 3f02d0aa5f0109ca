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

  forget(stream: unknown): void {
    this.addresses.delete(stream);
  }
}
