/*
 * How fast bytes cross between the page and the host in the real window: a buffer written with
 * plugin:fs|write_file and read back with plugin:fs|read_file (both carry base64 text), beside the
 * same number of characters sent as plain text (write_text_file / read_text_file), which is what
 * the message channel costs by itself. Also how fast the interface's own base64 codec runs, beside
 * Node's native one. Needs a display (make bench runs it under Xvfb when there is none).
 */
import { join } from 'node:path';
import { decodeForgivingBase64, encodeBase64 } from '../ui/core/document/base64Bytes';
import { WebDriverSession } from '../e2e/host/webDriverSession';

const sizesMiB = [1, 10, 40];

interface Timing {
  writeMs: number;
  readMs: number;
}

/** Runs in the page: carries `size` bytes (or as many characters) to the host and back. */
function measureInPage(editor: WebDriverSession, path: string, size: number, asText: boolean): Promise<Timing> {
  return editor.run<Timing>(
    `const [path, size, asText] = args;
     const post = (cmd, a) => window.webkit.messageHandlers.ulo.postMessage({ cmd, args: a });
     const bytes = new Uint8Array(size);
     for (let i = 0; i < size; i++) bytes[i] = (i * 2654435761) >>> 24;
     let chunks = [];
     for (let i = 0; i < size; i += 0x8000) chunks.push(String.fromCharCode(...bytes.subarray(i, i + 0x8000)));
     const base64 = btoa(chunks.join(''));
     chunks = null;
     const text = asText ? 'x'.repeat(base64.length) : base64;
     const started = performance.now();
     await post(asText ? 'plugin:fs|write_text_file' : 'plugin:fs|write_file', { path, data: text });
     const written = performance.now();
     const reply = await post(asText ? 'plugin:fs|read_text_file' : 'plugin:fs|read_file', { path });
     const back = JSON.parse(reply);
     if (back.length !== text.length) throw new Error('the bytes did not come back whole');
     if (!asText) {
       const binary = atob(back);
       const out = new Uint8Array(binary.length);
       for (let i = 0; i < binary.length; i++) out[i] = binary.charCodeAt(i);
       if (out.length !== size) throw new Error('wrong size');
     }
     return { writeMs: written - started, readMs: performance.now() - written };`,
    path,
    size,
    asText,
  );
}

function mbPerSecond(bytes: number, ms: number): string {
  return (bytes / 1048576 / (ms / 1000)).toFixed(1).padStart(8);
}

const editor = await WebDriverSession.start();
try {
  const path = join(editor.home, '.uloeditor', 'channel.bin');
  await editor.invoke('plugin:fs|mkdir', { path: join(editor.home, '.uloeditor'), recursive: true });
  console.log('real window: MB/s of bytes (base64) beside the same characters as plain text');
  console.log('size (MiB)   bytes out   text out   ratio   bytes back   text back   ratio');
  for (const mib of sizesMiB) {
    const size = mib * 1048576;
    const bytes = await measureInPage(editor, path, size, false);
    const text = await measureInPage(editor, path, size, true);
    console.log(
      `${String(mib).padStart(10)}   ${mbPerSecond(size, bytes.writeMs)}   ${mbPerSecond(size, text.writeMs)}` +
        `   ${(text.writeMs / bytes.writeMs).toFixed(2).padStart(5)}   ${mbPerSecond(size, bytes.readMs)}` +
        `   ${mbPerSecond(size, text.readMs)}   ${(text.readMs / bytes.readMs).toFixed(2).padStart(5)}`,
    );
  }
} finally {
  await editor.close();
}

console.log('\ninterface base64 codec beside Node\'s native one (MB/s)');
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
