/*
 * How fast the pieces of a file cross between the page and the host in the real window, by each
 * road the web view offers, beside the host's own reading of the same file (`cat` into nothing):
 *  - base64 text in a command message (write_file_piece carrying text; back, a text file holding
 *    the piece's base64 read with plugin:fs|read_text_file), one piece of 8 MiB per call;
 *  - the page's own address: each piece posted as a request body to the stream's address
 *    (`write_file_url`), and read back with a fetch of the file's address (`file_read_url`);
 *  - the web view's own process (reads only; written as by the address): the module the editor
 *    loads there reads each piece of the granted file straight into an array of the page
 *    (`window.__uloReadFilePiece`).
 * The web view passes neither typed arrays nor ArrayBuffers through a command message or its reply
 * (they arrive as plain objects of numbers, or empty), so bytes as they are go by the address or
 * the web view's process.
 * Also how fast the interface's own base64 codec runs, beside Node's native one. Needs a display
 * (make bench runs it under Xvfb when there is none).
 */
import { execFileSync } from 'node:child_process';
import { writeFileSync } from 'node:fs';
import { join } from 'node:path';
import { decodeForgivingBase64, encodeBase64 } from '../ui/core/document/base64Bytes';
import { WebDriverSession } from '../e2e/host/webDriverSession';

const sizesMiB = [8, 40];
const pieceBytes = 8 * 1048576;

type Road = 'base64' | 'address' | 'process';

interface Timing {
  writeMs: number;
  readMs: number;
}

/** Runs in the page: carries `size` bytes to the host in pieces and reads them back, by one road. */
async function measureInPage(editor: WebDriverSession, path: string, size: number, piece: number, road: Road): Promise<Timing> {
  // The work runs on in the page beyond one script call's time limit; its outcome is fetched when done.
  await editor.run(
    `window.__channelOutcome = undefined;
     const measure = async (path, size, piece, road) => {
     const handler = window.webkit.messageHandlers.ulo;
     const post = async (cmd, a) => JSON.parse(await handler.postMessage({ cmd, args: a }));
     const bytes = new Uint8Array(size);
     for (let i = 0; i < size; i++) bytes[i] = (i * 2654435761) >>> 24;
     const toBase64 = (part) => {
       const chunks = [];
       for (let i = 0; i < part.length; i += 0x8000) chunks.push(String.fromCharCode(...part.subarray(i, i + 0x8000)));
       return btoa(chunks.join(''));
     };
     const fromBase64 = (text) => {
       const binary = atob(text);
       const out = new Uint8Array(binary.length);
       for (let i = 0; i < binary.length; i++) out[i] = binary.charCodeAt(i);
       return out;
     };
     let writeMs = 0;
     {
       const started = performance.now();
       const stream = await post('write_file_begin', { path });
       const target = road !== 'base64' ? await post('write_file_url', { stream }) : null;
       for (let at = 0; at < size; at += piece) {
         const part = bytes.subarray(at, at + piece);
         if (road !== 'base64') {
           const response = await fetch(target, { method: 'POST', body: part });
           if (!response.ok) throw new Error(await response.text());
         } else await post('write_file_piece', { stream, data: toBase64(part) });
       }
       await post('write_file_end', { stream });
       writeMs = performance.now() - started;
     }
     // The host answers byte reads as they are; base64 text comes back as the text of a file.
     if (road === 'base64')
       for (let at = 0; at < size; at += piece)
         await post('plugin:fs|write_text_file', { path: path + '.' + at, data: toBase64(bytes.subarray(at, at + piece)) });
     const started = performance.now();
     const address = road !== 'base64' ? await post('file_read_url', { path }) : null;
     const readInProcess = (at) => new Promise((resolve, reject) =>
       window.__uloReadFilePiece(address, at, piece, (bytes, reason) => (bytes ? resolve(bytes) : reject(reason))));
     let back = 0;
     let same = true;
     for (let at = 0; at < size; at += piece) {
       let part;
       if (road === 'process') part = await readInProcess(at);
       else if (road === 'address') part = new Uint8Array(await (await fetch(address + '/' + at + '/' + piece)).arrayBuffer());
       else part = fromBase64(await post('plugin:fs|read_text_file', { path: path + '.' + at }));
       same &&= part.length > 0 && part[0] === bytes[at] && part[part.length - 1] === bytes[at + part.length - 1];
       back += part.length;
     }
     if (back !== size || !same) throw new Error('the bytes did not come back whole');
     return { writeMs, readMs: performance.now() - started };
     };
     measure(...args).then((timing) => (window.__channelOutcome = { timing }), (error) => (window.__channelOutcome = { error: String(error) }));`,
    path,
    size,
    piece,
    road,
  );
  for (;;) {
    const outcome = await editor.run<{ timing?: Timing; error?: string } | null>('return window.__channelOutcome ?? null;');
    if (outcome?.error !== undefined) throw new Error(outcome.error);
    if (outcome?.timing) return outcome.timing;
    await new Promise((resolve) => setTimeout(resolve, 500));
  }
}

function mbPerSecond(bytes: number, ms: number): string {
  return (bytes / 1048576 / (ms / 1000)).toFixed(1).padStart(9);
}

/** The host machine's own read of a file of `size` bytes, in ms (the page cache warm, as for the page). */
function plainReadMs(path: string, size: number): number {
  writeFileSync(path, new Uint8Array(size).map((_, i) => (i * 2654435761) >>> 24));
  execFileSync('cat', [path], { stdio: ['ignore', 'ignore', 'inherit'] });
  const started = performance.now();
  execFileSync('dd', [`if=${path}`, 'of=/dev/null', `bs=${pieceBytes}`], { stdio: 'ignore' });
  return performance.now() - started;
}

const editor = await WebDriverSession.start();
try {
  const folder = join(editor.home, '.uloeditor');
  const path = join(folder, 'channel.bin');
  await editor.invoke('plugin:fs|mkdir', { path: folder, recursive: true });
  console.log(`real window: MB/s of a file crossing in pieces of ${pieceBytes / 1048576} MiB, by road`);
  console.log('size (MiB)   road       page→host   host→page   plain read   read ratio');
  for (const mib of sizesMiB) {
    const size = mib * 1048576;
    const plainMs = plainReadMs(path, size);
    for (const road of ['base64', 'address', 'process'] as const) {
      const timing = await measureInPage(editor, path, size, pieceBytes, road);
      console.log(
        `${String(mib).padStart(10)}   ${road.padEnd(8)} ${mbPerSecond(size, timing.writeMs)}   ${mbPerSecond(size, timing.readMs)}` +
          `   ${mbPerSecond(size, plainMs)}   ×${(timing.readMs / plainMs).toFixed(1)}`,
      );
    }
  }
} finally {
  await editor.close();
}

console.log("\ninterface base64 codec beside Node's native one (MB/s)");
console.log('size (MiB)   encode   native   ratio   decode   native   ratio');
for (const mib of sizesMiB) {
  const bytes = new Uint8Array(mib * 1048576).map((_, i) => (i * 2654435761) >>> 24);
  const time = (work: () => unknown) => {
    const started = performance.now();
    work();
    return performance.now() - started;
  };
  let text = '';
  const encodeMs = time(() => (text = encodeBase64(bytes)));
  const nativeEncodeMs = time(() => Buffer.from(bytes).toString('base64'));
  const decodeMs = time(() => decodeForgivingBase64(text));
  const nativeDecodeMs = time(() => Buffer.from(text, 'base64'));
  const size = bytes.length;
  console.log(
    `${String(mib).padStart(10)} ${mbPerSecond(size, encodeMs)} ${mbPerSecond(size, nativeEncodeMs)}` +
      `   ${(nativeEncodeMs / encodeMs).toFixed(2).padStart(5)} ${mbPerSecond(size, decodeMs)} ` +
      `${mbPerSecond(size, nativeDecodeMs)}   ${(nativeDecodeMs / decodeMs).toFixed(2).padStart(5)}`,
  );
}
