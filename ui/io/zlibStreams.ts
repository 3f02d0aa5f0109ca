import { joinedBytes } from '../core/document/joinedBytes';

/** Everything a readable byte stream yields, joined. */
async function collect(stream: ReadableStream<Uint8Array>): Promise<Uint8Array> {
  const parts: Uint8Array[] = [];
  let total = 0;
  const reader = stream.getReader();
  for (;;) {
    const { done, value } = await reader.read();
    if (done) break;
    parts.push(value);
    total += value.length;
  }
  return joinParts(parts, total);
}

function joinParts(parts: readonly Uint8Array[], total: number): Uint8Array {
  const out = new Uint8Array(total);
  let at = 0;
  for (const part of parts) {
    out.set(part, at);
    at += part.length;
  }
  return out;
}

/** The bytes as a stream that a compression stream can read. */
function streamOf(data: Uint8Array): ReadableStream<BufferSource> {
  return new ReadableStream<BufferSource>({
    start(controller) {
      controller.enqueue(data.slice());
      controller.close();
    },
  });
}

/** The data compressed into a zlib stream (deflate with the zlib header) by the platform's compressor. */
export async function zlibCompress(data: Uint8Array): Promise<Uint8Array> {
  return collect(streamOf(data).pipeThrough(new CompressionStream('deflate')));
}

/**
 * A zlib stream inflated to exactly `expectedLength` bytes. Inflating stops as soon as the output
 * would grow past that length, so a small stream that unpacks to gigabytes costs no more than the
 * size the caller expects; a stream that is damaged, too long or too short is refused.
 */
export async function zlibInflateExact(data: Uint8Array, expectedLength: number): Promise<Uint8Array> {
  const reader = streamOf(data).pipeThrough(new DecompressionStream('deflate')).getReader();
  const out = new Uint8Array(expectedLength);
  let total = 0;
  try {
    for (;;) {
      const { done, value } = await reader.read();
      if (done) break;
      if (total + value.length > expectedLength) {
        throw new Error(`compressed data unpacks to more than the ${expectedLength} bytes expected`);
      }
      out.set(value, total);
      total += value.length;
    }
  } catch (error) {
    await reader.cancel().catch(() => undefined);
    throw error instanceof Error ? error : new Error(String(error));
  }
  if (total !== expectedLength) {
    throw new Error(`compressed data unpacks to ${total} bytes, ${expectedLength} expected`);
  }
  return out;
}

/**
 * A zlib stream given in parts (as a PNG's image data chunks hold it), inflated; null as soon as
 * the output grows past `limit` bytes. The parts are written to the inflater as they are: a byte
 * stream made of a Blob measured 14–20 times slower in WebKitGTK for 26 MB of image data. A
 * damaged stream rejects.
 */
export async function zlibInflateAtMost(parts: readonly Uint8Array[], limit: number): Promise<Uint8Array | null> {
  const inflater = new DecompressionStream('deflate');
  const writer = inflater.writable.getWriter();
  const writing = (async () => {
    for (const part of parts) await writer.write(part as Uint8Array<ArrayBuffer>);
    await writer.close();
  })();
  // A damaged stream fails the reading below as well, and a refused one is cancelled there.
  writing.catch(() => undefined);
  const reader = inflater.readable.getReader();
  const out: Uint8Array[] = [];
  let total = 0;
  try {
    for (;;) {
      const { done, value } = await reader.read();
      if (done) break;
      total += value.length;
      if (total > limit) {
        await reader.cancel();
        return null;
      }
      out.push(value);
    }
  } catch (error) {
    await reader.cancel().catch(() => undefined);
    throw error;
  }
  return joinedBytes(out);
}
