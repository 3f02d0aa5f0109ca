/*
 * Opening large documents, in the real executable (under Xvfb when there is no display):
 * 1. The window opens a `.ulo` of about 200 MB through its Open dialog. Time: from the dialog's
 *    answer to the document's tab, beside the core's own read of the same file under Node (its
 *    bytes read in pieces and made a document). Memory: the peaks of the host and of the web
 *    process while opening, beside the file's size (the web process's also as what the open added
 *    to what it held before), and the web process afterwards beside the document's pixel bytes.
 * 2. An agent opens a file of about 1 GB through the tool server (ulo_open_document): its time
 *    beside the server's 30-second reply limit, and the peaks beside the file's size; then, once
 *    the page has answered (also after the server gave up), where the page's time went, the
 *    peaks by then, and the web process afterwards beside both open documents' pixel bytes.
 * 3. `uloeditor -b FILE --list` of the same 1 GB file: the peaks beside the file's size.
 * 4. The core's own read of the 1 GB file under Node (past the longest string V8 makes, so only a
 *    reader of pieces reads it at all), beside a plain reader: the file's bytes read in the same
 *    pieces and their base64 decoded by Node's Buffer.
 * ULO_BENCH_WINDOW_MB and ULO_BENCH_LARGE_MB change the two sizes.
 * Run with `make bench NAME=largeDocumentOpen`; never part of the test run.
 */
import { rmSync } from 'node:fs';
import { join } from 'node:path';
import { mcpRoad } from '../e2e/host/agentRoads';
import { exposeRootObjects } from '../e2e/host/rootObjects';
import { endpointOf } from '../e2e/host/toolServerEndpoint';
import { editorBinary, scratchFolder } from '../e2e/host/uloeditor';
import { WebDriverSession } from '../e2e/host/webDriverSession';
import { coreReadMs, eachPiece } from './coreDocumentRead';
import { openThroughDialog } from './dialogOpen';
import { largePixelBytes, shapeOfFileSize, writeLargeDocumentFile } from './largeDocumentFile';
import { printPageTimeline, recordPageTimeline } from './pageTimeline';
import {
  batchRunPeaks,
  editorEnvironment,
  editorProcesses,
  megabytes,
  peakBytes,
  residentBytes,
  resetPeak,
} from './processPeaks';

const windowBytes = Number(process.env.ULO_BENCH_WINDOW_MB ?? 200) * 1e6;
const largeBytes = Number(process.env.ULO_BENCH_LARGE_MB ?? 1000) * 1e6;
const toolServerLimitMs = 30_000;
const sleep = (ms: number) => new Promise((r) => setTimeout(r, ms));

/** A plain reader: the file's bytes in the same pieces, their base64 decoded by Node's Buffer (kept, as a document keeps its pixels). */
function plainReadMs(path: string): number {
  const start = performance.now();
  const decoded: Buffer[] = [];
  eachPiece(path, (piece) => decoded.push(Buffer.from(Buffer.from(piece).toString('latin1'), 'base64')));
  if (decoded.length === 0) throw new Error(`${path} is empty`);
  return performance.now() - start;
}

const ratio = (value: number, reference: number) => (value / reference).toFixed(2).padStart(6);

const folder = scratchFolder();
try {
  const windowFile = join(folder, 'window.ulo');
  const windowSize = writeLargeDocumentFile(windowFile, shapeOfFileSize(windowBytes));
  const largeFile = join(folder, 'large.ulo');
  const largeSize = writeLargeDocumentFile(largeFile, shapeOfFileSize(largeBytes));
  const windowReference = Math.min(coreReadMs(windowFile), coreReadMs(windowFile));

  console.log(`core: the ${megabytes(largeSize)} file read in pieces under Node`);
  console.log('                          measured    reference   ratio');
  const [coreMs, plainMs] = [coreReadMs(largeFile), plainReadMs(largeFile)];
  console.log(`read time           ${coreMs.toFixed(0).padStart(11)} ms ${plainMs.toFixed(0).padStart(8)} ms ${ratio(coreMs, plainMs)}  (a plain reader of pieces)\n`);

  const editor = await WebDriverSession.start([], { env: editorEnvironment });
  try {
    await exposeRootObjects(editor);
    const processes = editorProcesses(editor.driverPid!);
    console.log(`window: a ${megabytes(windowSize)} file through the Open dialog`);
    // What the web process holds with no document open (the engine, the interface) is set beside
    // what the open adds to it.
    const webBefore = residentBytes(processes.web);
    resetPeak(processes.host);
    resetPeak(processes.web);
    const openMs = await openThroughDialog(editor, windowFile);
    const [hostPeak, webPeak] = [peakBytes(processes.host), peakBytes(processes.web)];
    await sleep(2000);
    const webAfter = residentBytes(processes.web);
    console.log('                          measured    reference   ratio');
    console.log(`open time           ${openMs.toFixed(0).padStart(11)} ms ${windowReference.toFixed(0).padStart(8)} ms ${ratio(openMs, windowReference)}  (the core's read under Node; target 2)`);
    console.log(`host peak           ${megabytes(hostPeak).padStart(14)} ${megabytes(windowSize).padStart(11)} ${ratio(hostPeak, windowSize)}  (the file; target 2)`);
    console.log(`web process peak    ${megabytes(webPeak).padStart(14)} ${megabytes(windowSize).padStart(11)} ${ratio(webPeak, windowSize)}  (the file; target 2)`);
    console.log(`web peak added      ${megabytes(webPeak - webBefore).padStart(14)} ${megabytes(windowSize).padStart(11)} ${ratio(webPeak - webBefore, windowSize)}  (the file; ${megabytes(webBefore)} held before the open)`);
    const pixels = largePixelBytes(shapeOfFileSize(windowBytes));
    console.log(`web process after   ${megabytes(webAfter).padStart(14)} ${megabytes(pixels).padStart(11)} ${ratio(webAfter, pixels)}  (the pixel bytes; target 3)`);
    console.log(`web process added   ${megabytes(webAfter - webBefore).padStart(14)} ${megabytes(pixels).padStart(11)} ${ratio(webAfter - webBefore, pixels)}  (the pixel bytes; ${megabytes(webBefore)} held before the open)`);

    console.log(`\nagent: a ${megabytes(largeSize)} file through the tool server (ulo_open_document)`);
    const road = await mcpRoad((await endpointOf(editor)).url);
    try {
      resetPeak(processes.host);
      resetPeak(processes.web);
      const pageStart = await recordPageTimeline(editor);
      const start = performance.now();
      // A window that takes longer than the reply limit leaves the agent an error: the time is still told.
      const answer = await road.call('ulo_open_document', { path: largeFile }).catch((error: unknown) => ({ isError: true, content: String(error) }));
      const agentMs = performance.now() - start;
      if (answer.isError) console.log(`the agent's open failed: ${JSON.stringify(answer.content)}`);
      const [agentHostPeak, agentWebPeak] = [peakBytes(processes.host), peakBytes(processes.web)];
      console.log(`open time           ${agentMs.toFixed(0).padStart(11)} ms ${toolServerLimitMs.toFixed(0).padStart(8)} ms ${ratio(agentMs, toolServerLimitMs)}  (the reply limit)`);
      console.log(`host peak           ${megabytes(agentHostPeak).padStart(14)} ${megabytes(largeSize).padStart(11)} ${ratio(agentHostPeak, largeSize)}  (the file; target 2)`);
      console.log(`web process peak    ${megabytes(agentWebPeak).padStart(14)} ${megabytes(largeSize).padStart(11)} ${ratio(agentWebPeak, largeSize)}  (the file; target 2; both documents are open)`);
      await printPageTimeline(editor, pageStart, 'agent_read_ulo', 'mcp_respond');
      const [endHostPeak, endWebPeak] = [peakBytes(processes.host), peakBytes(processes.web)];
      console.log(`peaks by the answer: host ${megabytes(endHostPeak)} (${ratio(endHostPeak, largeSize).trim()}), web process ${megabytes(endWebPeak)} (${ratio(endWebPeak, largeSize).trim()})`);
      await sleep(2000);
      const bothPixels = pixels + largePixelBytes(shapeOfFileSize(largeBytes));
      const agentAfter = residentBytes(processes.web);
      console.log(`web process after   ${megabytes(agentAfter).padStart(14)} ${megabytes(bothPixels).padStart(11)} ${ratio(agentAfter, bothPixels)}  (the pixel bytes of both open documents; target 3)`);
    } finally {
      await road.close();
    }
  } finally {
    await editor.close();
  }

  console.log(`\nbatch: uloeditor -b FILE --list of the ${megabytes(largeSize)} file`);
  const listed = await batchRunPeaks(editorBinary, ['-b', largeFile, '--list'], scratchFolder());
  console.log(`host peak           ${megabytes(listed.host).padStart(14)} ${megabytes(largeSize).padStart(11)} ${ratio(listed.host, largeSize)}  (the file; target 2)`);
  console.log(`web process peak    ${megabytes(listed.web).padStart(14)} ${megabytes(largeSize).padStart(11)} ${ratio(listed.web, largeSize)}  (the file; target 2; ${(listed.ms / 1000).toFixed(1)} s in all)`);
} finally {
  rmSync(folder, { recursive: true, force: true });
}
