/*
 * A large picture on its way to the import dialog in the real executable (under Xvfb when there
 * is no display): a PNG of about 26 MB (noise, so it barely compresses)
 * 1. dropped on the window: the time from the host's drop event to the import dialog;
 * 2. picked with File ▸ Import Image…: the time from the Open dialog's answer to the import dialog;
 * each beside a plain decoding of the same file to RGBA, the work the dialog cannot do without:
 * ImageMagick's, and the core's read under Node. Each is run three times (on a fresh copy of the
 * file) and the median told.
 * ULO_BENCH_PICTURE_SIDE changes the picture's side (2560 by default).
 * Run with `make bench NAME=pictureImport`; never part of the test run.
 */
import { copyFileSync, realpathSync, rmSync } from 'node:fs';
import { join } from 'node:path';
import { droppedPicturesFolder } from '../e2e/host/droppedPictures';
import { exposeRootObjects } from '../e2e/host/rootObjects';
import { scratchFolder } from '../e2e/host/uloeditor';
import { WebDriverSession } from '../e2e/host/webDriverSession';
import { answeredThroughDialog } from './dialogOpen';
import { corePictureMs, imageMagickPictureMs, writeNoisePicture } from './noisePicture';
import { cancelImportDialog, dropPicture, importDialogShown, noteFileReads } from './pictureDrop';
import { megabytes } from './processPeaks';

const pictureSide = Number(process.env.ULO_BENCH_PICTURE_SIDE ?? 2560);
const runs = 3;
const median = (values: number[]) => [...values].sort((a, b) => a - b)[Math.floor(values.length / 2)];
const ratio = (value: number, reference: number) => (value / reference).toFixed(2).padStart(6);
const line = (what: string, ms: number, referenceMs: number, reference: string) =>
  console.log(`${what.padEnd(22)} ${ms.toFixed(0).padStart(8)} ms ${referenceMs.toFixed(0).padStart(8)} ms ${ratio(ms, referenceMs)}  (${reference})`);
const listed = (values: number[]) => values.map((ms) => ms.toFixed(0)).join(', ');

/** File ▸ Import Image… of the picture: the milliseconds from the Open dialog's answer to the import dialog, which is closed again. */
async function importThroughDialog(editor: WebDriverSession, path: string): Promise<number> {
  const ms = await answeredThroughDialog(editor, path, 'void flows.imports.importImage()', importDialogShown);
  await cancelImportDialog(editor);
  return ms;
}

const folder = realpathSync(scratchFolder());
const editor = await WebDriverSession.start();
try {
  await exposeRootObjects(editor);
  await noteFileReads(editor);
  // The picked pictures may lie anywhere.
  const dropFolder = droppedPicturesFolder(editor);
  const pictureFile = join(folder, 'noise.png');
  const pictureSize = writeNoisePicture(pictureFile, pictureSide);
  const coreMs = await corePictureMs(pictureFile);
  const magickMs = imageMagickPictureMs(pictureFile);

  const dropped: number[] = [];
  const droppedRead: number[] = [];
  const imported: number[] = [];
  for (let run = 0; run < runs; run++) {
    const droppedCopy = join(dropFolder, `noise-${run}.png`);
    copyFileSync(pictureFile, droppedCopy);
    const drop = await dropPicture(editor, droppedCopy);
    dropped.push(drop.ms);
    droppedRead.push(drop.readMs);
    const pickedCopy = join(folder, `picked-${run}.png`);
    copyFileSync(pictureFile, pickedCopy);
    imported.push(await importThroughDialog(editor, pickedCopy));
  }
  console.log(`a ${megabytes(pictureSize)} PNG of ${pictureSide}², to the import dialog; medians of ${runs}`);
  console.log('                       measured    reference   ratio');
  for (const [what, runsMs] of [['dropped', dropped], ['File ▸ Import Image…', imported]] as const) {
    line(what, median(runsMs), magickMs, "ImageMagick's decoding");
    line('', median(runsMs), coreMs, "the core's read and decoding under Node");
  }
  console.log(`  runs: dropped ${listed(dropped)} ms (its bytes in the page after ${listed(droppedRead)} ms); Import Image… ${listed(imported)} ms`);
} finally {
  await editor.close();
  rmSync(folder, { recursive: true, force: true });
}
