/*
 * Pieces of files read through the page's own address. A command's answer carries bytes as base64
 * text, copied at every step of its way into the page; the host answers a fetch of an address it
 * granted for the file (`file_read_url`) with the bytes themselves, many times faster. This is how
 * the real host shell carries `plugin:fs|read_file` with an offset and a length.
 */

type Post = (cmd: string, args: Record<string, unknown>) => Promise<unknown>;

/** Whether a call reads a piece of a file (an offset and a length given) rather than the whole. */
export function isPieceRead(cmd: string, args: Record<string, unknown>): boolean {
  return cmd === 'plugin:fs|read_file' && typeof args.offset === 'number' && typeof args.length === 'number';
}

/** At most `length` bytes of the file from `offset` (fewer at its end). */
export async function readPieceThroughAddress(post: Post, args: Record<string, unknown>): Promise<Uint8Array> {
  const path = String(args.path);
  const address = await post('file_read_url', { path });
  if (typeof address !== 'string') throw 'the host granted no address to read the file from';
  let response: Response;
  try {
    response = await fetch(`${address}/${Number(args.offset)}/${Number(args.length)}`);
  } catch {
    throw `reading ${path} failed (it may have been moved or removed)`;
  }
  if (!response.ok) throw `reading ${path} failed (${response.status})`;
  return new Uint8Array(await response.arrayBuffer());
}
