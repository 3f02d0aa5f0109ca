/*
 * Writing large documents, in the real executable (under Xvfb when there is no display):
 * 1. The window saves a `.ulo` of about 1 GB in place. Memory: the host's and the web process's
 *    peaks while saving, beside the file's size, and how far each peak rose above what the
 *    process held just before (the idle host's own memory and the open document, which a save
 *    cannot shrink, left out): the web process's rise against an aim of 256 MB, however large the
 *    file. Time: beside the core's own write of the same document under Node (its bytes made in
 *    pieces and written to a file).
 * 2. `uloeditor -b FILE --kind gif` of a 256-frame 512 × 512 animation (2 layers): the peaks of the
 *    host and the web process beside twice the GIF written plus the document's pixel bytes, what
 *    the web process held beyond a batch run of a small document (its page, engine and libraries),
 *    and how far the run had come (read, written) when the web process's peak was reached.
 * 3. An agent exports the same animation as a GIF from the open window (ulo_export_file), and
 *    4. the user exports it through the sequence dialog (File > Export PNG Sequence, GIF, the save
 *    dialog answered by real keys): the peaks likewise, and what the export added to the web
 *    process (its peak beyond its size before, which holds the engine and the open document).
 * ULO_BENCH_WINDOW_MB changes the saved document's size (1000 unless told): the document is on disk
 * once, in the window once and in the core's reference once, one after the other, a few GB at most.
 * Run with `make bench NAME=largeDocumentWrite`; never part of the test run.
 */
import { closeSync, existsSync, openSync, readdirSync, readFileSync, readSync, rmSync, statSync, writeSync } from 'node:fs';
import { join } from 'node:path';
import { documentFileByteChunks } from '../ui/core/document/documentFileBytes';
import { fromDocumentFile } from '../ui/core/document/fromDocumentFile';
import { documentRecordReader } from '../ui/core/document/readDocumentPieces';
import { mcpRoad } from '../e2e/host/agentRoads';
import { exposeRootObjects, tabStates } from '../e2e/host/rootObjects';
import { endpointOf } from '../e2e/host/toolServerEndpoint';
import { editorBinary, scratchFolder } from '../e2e/host/uloeditor';
import { WebDriverSession } from '../e2e/host/webDriverSession';
import { largePixelBytes, shapeOfFileSize, writeLargeDocumentFile, type LargeShape } from './largeDocumentFile';
import { answerSaveDialog, clickDialogButton, clickMenuRow, noticeWhen } from '../e2e/host/windowInput';
import { batchRunPeaks, editorEnvironment, editorProcesses, megabytes, peakBytes, residentBytes, resetPeak, type EditorProcesses } from './processPeaks';

const windowBytes = Number(process.env.ULO_BENCH_WINDOW_MB ?? 1000) * 1e6;
/** The most the web process may rise above what it held while it saves, whatever the file's size. */
const webRiseAim = 256e6;
const animationShape: LargeShape = { frames: 256, layers: 2 };
const sleep = (ms: number) => new Promise((r) => setTimeout(r, ms));
const ratio = (value: number, reference: number) => (value / reference).toFixed(2).padStart(6);
/** The small document that the README's batch examples use. */
const sampleDocument = join(import.meta.dirname, '../samples/hero.ulo');

/** The bytes of the files in a folder (none while it does not exist), the streams being written included. */
function folderBytes(path: string): number {
  if (!existsSync(path)) return 0;
  return readdirSync(path).reduce((sum, name) => {
    try {
      return sum + statSync(join(path, name)).size;
    } catch {
      return sum; // A stream's file was put in place meanwhile.
    }
  }, 0);
}

/** The core's own write of the document in `path` under Node: its bytes made in pieces and written to `to`. */
function coreWriteMs(path: string, to: string): number {
  const reader = documentRecordReader();
  const file = openSync(path, 'r');
  const piece = new Uint8Array(8 << 20);
  try {
    for (let read; (read = readSync(file, piece)) > 0; ) reader.push(piece.subarray(0, read));
  } finally {
    closeSync(file);
  }
  const document = fromDocumentFile(reader.finish());
  if (!document) throw new Error(`${path} did not read`);
  const start = performance.now();
  const out = openSync(to, 'w');
  try {
    for (const chunk of documentFileByteChunks(document)) writeSync(out, chunk);
  } finally {
    closeSync(out);
  }
  return performance.now() - start;
}

/** Starts new peaks of both processes, and answers the web process's size now. */
async function settledStart(processes: EditorProcesses): Promise<number> {
  await sleep(2000);
  resetPeak(processes.host);
  resetPeak(processes.web);
  return residentBytes(processes.web);
}

/** The lines of a window export's peaks, and of what it added to the web process, beside twice the GIF plus the pixels. */
function windowExportLines(processes: EditorProcesses, rest: number, gifBytes: number, pixelBytes: number): void {
  const [hostPeak, webPeak] = [peakBytes(processes.host), peakBytes(processes.web)];
  const reference = 2 * gifBytes + pixelBytes;
  console.log(`GIF written         ${megabytes(gifBytes).padStart(14)}`);
  console.log(`host peak           ${megabytes(hostPeak).padStart(14)} ${megabytes(reference).padStart(11)} ${ratio(hostPeak, reference)}  (2 × the GIF + the pixels; target 1)`);
  console.log(`web process peak    ${megabytes(webPeak).padStart(14)} ${megabytes(reference).padStart(11)} ${ratio(webPeak, reference)}  (2 × the GIF + the pixels; the open document and the engine included)`);
  const added = webPeak - rest;
  console.log(`web process added   ${megabytes(added).padStart(14)} ${megabytes(reference).padStart(11)} ${ratio(added, reference)}  (beyond its ${megabytes(rest)} before; 2 × the GIF + the pixels; target 1; ×${(added / (2 * gifBytes)).toFixed(2)} of 2 × the GIF)`);
}

/** Waits until the window shows the tab `title` as the active one. */
async function tabShown(editor: WebDriverSession, title: string): Promise<void> {
  while ((await tabStates(editor)).active !== title) await sleep(100);
}

const folder = scratchFolder();
try {
  const windowFile = join(folder, 'window.ulo');
  const windowSize = writeLargeDocumentFile(windowFile, shapeOfFileSize(windowBytes));
  const animationFile = join(folder, 'animation.ulo');
  const animationSize = writeLargeDocumentFile(animationFile, animationShape);
  const animationPixels = largePixelBytes(animationShape);
  const writeReference = coreWriteMs(windowFile, join(folder, 'reference.ulo'));
  rmSync(join(folder, 'reference.ulo'));
  console.log('                          measured    reference   ratio');

  console.log(`window: saving a ${megabytes(windowSize)} document in place`);
  const editor = await WebDriverSession.start([windowFile], { env: editorEnvironment });
  try {
    await exposeRootObjects(editor);
    await tabShown(editor, 'window.ulo');
    const processes = editorProcesses(editor.driverPid!);
    await sleep(2000);
    const hostBefore = residentBytes(processes.host);
    const webBefore = residentBytes(processes.web);
    resetPeak(processes.host);
    resetPeak(processes.web);
    const saveMs = await editor.run<number>(`
      const start = performance.now();
      const saved = await window.__root.flows.saveActive();
      if (saved !== args[0]) throw new Error('the save failed: ' + saved);
      return performance.now() - start;`, windowFile);
    const [hostPeak, webPeak] = [peakBytes(processes.host), peakBytes(processes.web)];
    if (statSync(windowFile).size !== windowSize) throw new Error('the saved file differs in size');
    console.log(`save time           ${saveMs.toFixed(0).padStart(11)} ms ${writeReference.toFixed(0).padStart(8)} ms ${ratio(saveMs, writeReference)}  (the core's write under Node)`);
    console.log(`host peak           ${megabytes(hostPeak).padStart(14)} ${megabytes(windowSize).padStart(11)} ${ratio(hostPeak, windowSize)}  (the file; target 2)`);
    console.log(`host peak - before  ${megabytes(hostPeak - hostBefore).padStart(14)} ${megabytes(windowSize).padStart(11)} ${ratio(hostPeak - hostBefore, windowSize)}  (the file; the host held ${megabytes(hostBefore)} before the save)`);
    console.log(`web process peak    ${megabytes(webPeak).padStart(14)} ${megabytes(windowSize).padStart(11)} ${ratio(webPeak, windowSize)}  (the file; the open document included)`);
    console.log(`web process before  ${megabytes(webBefore).padStart(14)}   (the page, the engine and the open document)`);
    console.log(`web process rise    ${megabytes(webPeak - webBefore).padStart(14)} ${megabytes(webRiseAim).padStart(11)} ${ratio(webPeak - webBefore, webRiseAim)}  (peak - before, against the aim; target ≤ 1; ×${((webPeak - webBefore) / windowSize).toFixed(2)} of the file)`);
    // The saved document's tab closes (it was saved, so nothing asks), leaving the memory to the next phase.
    await editor.run('const { tabs } = window.__root; tabs.requestCloseTab(tabs.activeTabId);');
    while ((await tabStates(editor)).titles.includes('window.ulo')) await sleep(100);

    const gifReference = (gifBytes: number) => 2 * gifBytes + animationPixels;
    console.log(`\nbatch: uloeditor -b FILE --kind gif of ${animationShape.frames} frames of 512 × 512, ${animationShape.layers} layers (${megabytes(animationSize)} file, ${megabytes(animationPixels)} of pixels)`);
    const batchOut = join(folder, 'batch');
    const idle = await batchRunPeaks(editorBinary, ['-b', sampleDocument, '--list'], scratchFolder());
    const batch = await batchRunPeaks(editorBinary, ['-b', animationFile, '--kind', 'gif', '--out', batchOut], scratchFolder(), () => folderBytes(batchOut));
    const batchGif = statSync(join(batchOut, 'animation.gif')).size;
    const batchReference = gifReference(batchGif);
    const at = batch.webPeakAt;
    console.log(`GIF written         ${megabytes(batchGif).padStart(14)}   (${(batch.ms / 1000).toFixed(1)} s in all)`);
    console.log(`host peak           ${megabytes(batch.host).padStart(14)} ${megabytes(batchReference).padStart(11)} ${ratio(batch.host, batchReference)}  (2 × the GIF + the pixels; target 1)`);
    console.log(`web process peak    ${megabytes(batch.web).padStart(14)} ${megabytes(batchReference).padStart(11)} ${ratio(batch.web, batchReference)}  (2 × the GIF + the pixels; target 1)`);
    console.log(`web process added   ${megabytes(batch.web - idle.web).padStart(14)} ${megabytes(batchReference).padStart(11)} ${ratio(batch.web - idle.web, batchReference)}  (beyond the ${megabytes(idle.web)} of a batch run listing the small sample document)`);
    console.log(`  its peak came at ${(at.ms / 1000).toFixed(1)} s: ${megabytes(at.read)} read by the web process (the ${megabytes(animationSize)} file's pieces among it), ${megabytes(at.written)} of the GIF written`);

    console.log(`\nagent: ulo_export_file of the same animation as a GIF in the window`);
    const road = await mcpRoad((await endpointOf(editor)).url);
    try {
      const opened = await road.call('ulo_open_document', { path: animationFile });
      if (opened.isError) throw new Error(`the agent's open failed: ${JSON.stringify(opened.content)}`);
      await tabShown(editor, 'animation.ulo');
      const agentRest = await settledStart(processes);
      const exported = await road.call('ulo_export_file', { kind: 'gif', to: 'agent.gif' });
      if (exported.isError) throw new Error(`the agent's export failed: ${JSON.stringify(exported.content)}`);
      windowExportLines(processes, agentRest, statSync(join(folder, 'agent.gif')).size, animationPixels);
    } finally {
      await road.close();
    }

    console.log(`\nwindow: the same animation as a GIF through File > Export PNG Sequence`);
    const dialogGif = join(folder, 'dialog.gif');
    const dialogRest = await settledStart(processes);
    await clickMenuRow(editor, 'File', 'Export PNG Sequence');
    await clickDialogButton(editor, 'Export PNG Sequence / Tag GIF', 'GIF');
    await clickDialogButton(editor, 'Export PNG Sequence / Tag GIF', 'Export…');
    answerSaveDialog(dialogGif);
    while ((await noticeWhen(editor, (notice) => notice === 'Exported dialog.gif')) === null) await sleep(100);
    windowExportLines(processes, dialogRest, statSync(dialogGif).size, animationPixels);
    const batchBytes = readFileSync(join(batchOut, 'animation.gif'));
    for (const path of [join(folder, 'agent.gif'), dialogGif]) {
      if (!readFileSync(path).equals(batchBytes)) throw new Error(`${path} differs from the batch GIF`);
    }
  } finally {
    await editor.close();
  }
} finally {
  rmSync(folder, { recursive: true, force: true });
}
