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
import { copyFileSync, readFileSync, realpathSync, rmSync } from 'node:fs';
import { join } from 'node:path';
import { droppedPicturesFolder } from '../e2e/host/droppedPictures';
import { exposeRootObjects } from '../e2e/host/rootObjects';
import { runEditor, scratchFolder } from '../e2e/host/uloeditor';
import { WebDriverSession } from '../e2e/host/webDriverSession';
import { coreReadMs } from './coreDocumentRead';
import { openThroughDialog } from './dialogOpen';
import { shapeOfFileSize, writeLargeDocumentFile } from './largeDocumentFile';
import { corePictureMs, writeNoisePicture } from './noisePicture';
import { dropPicture, noteEventArrival, noteFileReads, sinceArrival } from './pictureDrop';
import { megabytes } from './processPeaks';

const documentBytes = Number(process.env.ULO_BENCH_DROP_MB ?? 39) * 1e6;
const pictureSide = Number(process.env.ULO_BENCH_PICTURE_SIDE ?? 2560);
const runs = 3;
const median = (values: number[]) => [...values].sort((a, b) => a - b)[Math.floor(values.length / 2)];
const ratio = (value: number, reference: number) => (value / reference).toFixed(2).padStart(6);
const line = (what: string, ms: number, referenceMs: number, reference: string) =>
  console.log(`${what.padEnd(22)} ${ms.toFixed(0).padStart(8)} ms ${referenceMs.toFixed(0).padStart(8)} ms ${ratio(ms, referenceMs)}  (${reference})`);

/** A second start of the editor hands the document over; the milliseconds from the host's event to its tab. */
async function handOver(editor: WebDriverSession, path: string): Promise<number> {
  await noteEventArrival(editor, 'ulo://open-files');
  const started = await runEditor([path], { env: { HOME: editor.home, XDG_RUNTIME_DIR: editor.runtimeDir } });
  if (started.code !== 0) throw new Error(`the second start ended with ${started.code}: ${started.stderr}`);
  return sinceArrival(editor, `window.__root.tabs.tabs.some((tab) => tab.filePath === ${JSON.stringify(path)})`);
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
    const pictures = droppedPicturesFolder(editor);
    const pictureFile = join(pictures, 'noise.png');
    const pictureSize = writeNoisePicture(pictureFile, pictureSide);
    const pictureCoreMs = await corePictureMs(pictureFile);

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
