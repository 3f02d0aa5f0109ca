/*
 * Opening files that are handed to the running editor or dropped on it, in the real executable
 * (under Xvfb when there is no display):
 * 1. A `.ulo` of about 39 MB handed over by a second start of the editor (as "Open with" and the
 *    command line do): the time from the host's event to the document's tab, beside the same file
 *    opened through File ▸ Open (from the dialog's answer to the tab) and beside the core's own read
 *    of it under Node.
 * 2. A PNG of about 26 MB (noise, so it barely compresses) dropped on the window: the time from the
 *    host's drop event to the import dialog, beside the core's read and decoding of the same file
 *    under Node.
 * Each is run three times (on a fresh copy of the file) and the median told.
 * ULO_BENCH_DROP_MB and ULO_BENCH_PICTURE_SIDE change the sizes.
 * Run with `make bench NAME=droppedFileOpen`; never part of the test run.
 */
import { copyFileSync, mkdirSync, readFileSync, realpathSync, rmSync, writeFileSync } from 'node:fs';
import { join } from 'node:path';
import { decodePicture } from '../ui/io/decodePicture';
import { encodePng } from '../ui/io/encodePng';
import { exposeRootObjects } from '../e2e/host/rootObjects';
import { runEditor, scratchFolder } from '../e2e/host/uloeditor';
import { WebDriverSession } from '../e2e/host/webDriverSession';
import { coreReadMs } from './coreDocumentRead';
import { openThroughDialog } from './dialogOpen';
import { shapeOfFileSize, writeLargeDocumentFile } from './largeDocumentFile';
import { megabytes } from './processPeaks';

const documentBytes = Number(process.env.ULO_BENCH_DROP_MB ?? 39) * 1e6;
const pictureSide = Number(process.env.ULO_BENCH_PICTURE_SIDE ?? 2560);
const runs = 3;
const sleep = (ms: number) => new Promise((r) => setTimeout(r, ms));
const median = (values: number[]) => [...values].sort((a, b) => a - b)[Math.floor(values.length / 2)];
const ratio = (value: number, reference: number) => (value / reference).toFixed(2).padStart(6);
const line = (what: string, ms: number, referenceMs: number, reference: string) =>
  console.log(`${what.padEnd(22)} ${ms.toFixed(0).padStart(8)} ms ${referenceMs.toFixed(0).padStart(8)} ms ${ratio(ms, referenceMs)}  (${reference})`);

/** A picture of noise in every channel, as our own encoder writes it. */
function writeNoisePicture(path: string, side: number): number {
  const rgba = new Uint8Array(side * side * 4);
  let seed = 7;
  for (let i = 0; i < rgba.length; i++) rgba[i] = (seed = (Math.imul(seed, 1103515245) + 12345) >>> 0) >>> 24;
  const bytes = encodePng(rgba, side, side);
  writeFileSync(path, bytes);
  return bytes.length;
}

/** The core's read of a picture file under Node: its bytes, decoded. */
async function corePictureMs(path: string): Promise<number> {
  const start = performance.now();
  const decoded = await decodePicture(new Uint8Array(readFileSync(path)));
  if (!decoded.ok) throw new Error(`${path} did not decode: ${decoded.error}`);
  return performance.now() - start;
}

/** Notes in the page when a host event named `event` arrives, from now on. */
async function noteEventArrival(editor: WebDriverSession, event: string): Promise<void> {
  await editor.run(`
    window.__timing = {};
    const deliver = window.__uloShellEmit;
    window.__uloShellEmit = (name, payload) => {
      if (name === ${JSON.stringify(event)}) window.__timing.arrived = performance.now();
      deliver(name, payload);
    };`);
}

/** Waits for the page to note `done` and answers the milliseconds since the event arrived. */
async function sinceArrival(editor: WebDriverSession, done: string): Promise<number> {
  await editor.run(`
    const watch = setInterval(() => {
      if (${done}) {
        window.__timing.done = performance.now();
        clearInterval(watch);
      }
    }, 2);`);
  for (;;) {
    const timing = await editor.run<{ arrived?: number; done?: number }>('return window.__timing;');
    if (timing.arrived !== undefined && timing.done !== undefined) return timing.done - timing.arrived;
    await sleep(100);
  }
}

/** A second start of the editor hands the document over; the milliseconds from the host's event to its tab. */
async function handOver(editor: WebDriverSession, path: string): Promise<number> {
  await noteEventArrival(editor, 'ulo://open-files');
  const started = await runEditor([path], { env: { HOME: editor.home, XDG_RUNTIME_DIR: editor.runtimeDir } });
  if (started.code !== 0) throw new Error(`the second start ended with ${started.code}: ${started.stderr}`);
  return sinceArrival(editor, `window.__root.tabs.tabs.some((tab) => tab.filePath === ${JSON.stringify(path)})`);
}

/**
 * Notes in the page when the bytes of a file arrive: a piece the web view's own process read, or
 * a whole file as text in a command's answer.
 */
async function noteFileReads(editor: WebDriverSession): Promise<void> {
  await editor.run(`
    const handler = window.webkit.messageHandlers.ulo;
    const post = handler.postMessage.bind(handler);
    handler.postMessage = (message) => {
      const reply = post(message);
      if (message.cmd === 'read_dropped_file') reply.then(() => window.__timing && (window.__timing.read = performance.now()));
      return reply;
    };
    const readHere = window.__uloReadFilePiece;
    Object.defineProperty(window, '__uloReadFilePiece', {
      configurable: true,
      value: (address, offset, length, done) =>
        readHere(address, offset, length, (bytes, reason) => {
          if (window.__timing) window.__timing.read = performance.now();
          done(bytes, reason);
        }),
    });`);
}

/**
 * The host's drop event for the picture: the milliseconds from it to the import dialog, and to the
 * last of its bytes in the page (read by the web view's own process).
 */
async function dropPicture(editor: WebDriverSession, path: string): Promise<{ ms: number; readMs: number }> {
  await noteEventArrival(editor, 'ulo://drag-drop');
  await editor.run(`window.__uloShellEmit('ulo://drag-drop', JSON.stringify({ type: 'drop', paths: [args[0]], position: { x: 10, y: 10 } }));`, path);
  const ms = await sinceArrival(editor, `document.querySelector('[role=dialog][aria-label="Import Image"]')`);
  const timing = await editor.run<{ arrived: number; read?: number }>(`
    document.querySelector('[role=dialog][aria-label="Import Image"]').dispatchEvent(new KeyboardEvent('keydown', { key: 'Escape', bubbles: true }));
    return window.__timing;`);
  return { ms, readMs: (timing.read ?? Number.NaN) - timing.arrived };
}

/** A plain read of the file's bytes under Node. */
function plainReadMs(path: string): number {
  const start = performance.now();
  if (readFileSync(path).length === 0) throw new Error(`${path} is empty`);
  return performance.now() - start;
}

const folder = realpathSync(scratchFolder());
try {
  const documentFile = join(folder, 'dropped.ulo');
  const documentSize = writeLargeDocumentFile(documentFile, shapeOfFileSize(documentBytes));
  const coreMs = median([coreReadMs(documentFile), coreReadMs(documentFile), coreReadMs(documentFile)]);

  const editor = await WebDriverSession.start();
  try {
    await exposeRootObjects(editor);
    await noteFileReads(editor);
    // Pictures are dropped from the editor's own folder of records, which the page may read.
    const pictures = join(editor.home, '.ulo', 'dropped');
    mkdirSync(pictures, { recursive: true });
    const pictureFile = join(pictures, 'noise.png');
    const pictureSize = writeNoisePicture(pictureFile, pictureSide);
    const pictureCoreMs = median([await corePictureMs(pictureFile), await corePictureMs(pictureFile), await corePictureMs(pictureFile)]);

    const handedOver: number[] = [];
    const dialogOpened: number[] = [];
    const dropped: number[] = [];
    const droppedRead: number[] = [];
    for (let run = 0; run < runs; run++) {
      const handed = join(folder, `handed-${run}.ulo`);
      const opened = join(folder, `opened-${run}.ulo`);
      copyFileSync(documentFile, handed);
      copyFileSync(documentFile, opened);
      handedOver.push(await handOver(editor, handed));
      dialogOpened.push(await openThroughDialog(editor, opened));
      const picture = join(pictures, `noise-${run}.png`);
      copyFileSync(pictureFile, picture);
      const drop = await dropPicture(editor, picture);
      dropped.push(drop.ms);
      droppedRead.push(drop.readMs);
    }
    console.log(`a ${megabytes(documentSize)} .ulo, medians of ${runs}`);
    console.log('                       measured    reference   ratio');
    line('handed over', median(handedOver), coreMs, "the core's read under Node; target 2");
    line('File ▸ Open', median(dialogOpened), coreMs, "the core's read under Node");
    line('handed over', median(handedOver), median(dialogOpened), 'File ▸ Open of the same file');
    console.log(`  runs: handed over ${handedOver.map((ms) => ms.toFixed(0)).join(', ')} ms; File ▸ Open ${dialogOpened.map((ms) => ms.toFixed(0)).join(', ')} ms`);
    console.log(`\na ${megabytes(pictureSize)} PNG of ${pictureSide}², medians of ${runs}`);
    line('dropped', median(dropped), pictureCoreMs, "the core's read and decoding under Node");
    line('  its bytes read', median(droppedRead), plainReadMs(pictureFile), 'a plain read under Node');
    console.log(`  runs: ${dropped.map((ms) => ms.toFixed(0)).join(', ')} ms; its bytes read in ${droppedRead.map((ms) => ms.toFixed(0)).join(', ')} ms`);
  } finally {
    await editor.close();
  }
} finally {
  rmSync(folder, { recursive: true, force: true });
}
