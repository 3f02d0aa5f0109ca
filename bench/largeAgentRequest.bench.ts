/*
 * What a large agent request costs the real window (the executable under Xvfb when there is no
 * display), painting the way the editor chose for this machine, which is printed: a `ulo_apply_ops`
 * of about 20 MB (drawPixels ops of 4,000 pixels each on a 1024² document) sent through the official
 * MCP client, against the page parsing the same request text and applying the same ops through its
 * own tool handling, without the server (the host's event entry called in the page). Beside it: the
 * longest wait between two painted frames while the request runs, the host's resident memory before
 * the request, at its peak and a few seconds after, and a `ping` of the same size, which the server
 * answers itself. ULO_BENCH_ROUNDS changes the number of rounds (3). Run with
 * `make bench NAME=largeAgentRequest`; never part of the test run.
 */
import { rmSync } from 'node:fs';
import { join } from 'node:path';
import { createDocument } from '../ui/core/document/createDocument';
import { mcpRoad } from '../e2e/host/agentRoads';
import { endpointOf } from '../e2e/host/toolServerEndpoint';
import { scratchFolder } from '../e2e/host/uloeditor';
import { until } from '../e2e/host/waitUntil';
import { WebDriverSession } from '../e2e/host/webDriverSession';
import { writeDocumentFile } from '../e2e/host/writeDocumentFile';
import { editorEnvironment, editorProcesses, megabytes, peakBytes, residentBytes, resetPeak } from './processPeaks';
import { windowConditions } from './windowConditions';

const rounds = Number(process.env.ULO_BENCH_ROUNDS ?? 3);
const side = 1024;
/** Asked of `pixelOps`, which counts every pixel at its longest: the request comes to about 20 MB. */
const requestBytes = 21_200_000;
const pixelsPerOp = 4000;
const pingBytes = 20_000_000;
/** How long the host is given to hand back what the request took before its memory is read. */
const settleMs = 3000;

const inPage = <A>(fn: (args: A) => unknown) => `return (${fn.toString()})(args[0]);`;

/**
 * The request's ops: drawPixels ops of `perOp` pixels each in rows across a `width`-wide canvas,
 * in one colour, as many as make about `bytes` of JSON. Runs here and in the page, so both hold
 * the same ops.
 */
function pixelOps([layerId, color, width, perOp, bytes]: [string, string, number, number, number]): unknown[] {
  const pixelText = JSON.stringify({ x: width - 1, y: width - 1, color }).length + 1;
  const count = Math.max(1, Math.round(bytes / (pixelText * perOp)));
  const ops: unknown[] = [];
  for (let k = 0; k < count; k++) {
    const pixels = [];
    for (let p = 0; p < perOp; p++) {
      const at = (k * perOp + p) % (width * width);
      pixels.push({ x: at % width, y: Math.floor(at / width), color });
    }
    ops.push({ op: 'drawPixels', layerId, palette: 'add', pixels });
  }
  return ops;
}

/**
 * Runs in the page (after `pixelOps`, which the script defines first): the same ops handed to the
 * page's tool handling as the host hands a request over (its event entry, with the payload as JSON
 * text), timed from the text to the page's answer, which the page reads between frames as it reads
 * a request. The answer goes to the host under an id it never issued, which it drops. Beside it,
 * `JSON.parse` of the same text in one go.
 */
async function applyInPage(ops: unknown[]): Promise<{ page: number; parse: number }> {
  const id = Number.MAX_SAFE_INTEGER;
  const payload = JSON.stringify({ id, method: 'callTool', params: { name: 'ulo_apply_ops', args: { ops } } });
  const host = window as unknown as {
    __uloShellEmit: (event: string, payload: string) => void;
    webkit: { messageHandlers: { ulo: { postMessage: (message: { cmd: string; args: { id?: unknown } }) => Promise<string> } } };
  };
  const handler = host.webkit.messageHandlers.ulo;
  const post = handler.postMessage.bind(handler);
  let parse = performance.now();
  JSON.parse(payload);
  parse = performance.now() - parse;
  const started = performance.now();
  const answered = await new Promise<number>((resolve) => {
    handler.postMessage = (message) => {
      if (message.cmd === 'mcp_respond' && message.args.id === id) resolve(performance.now());
      return post(message);
    };
    host.__uloShellEmit('mcp:request', payload);
  });
  handler.postMessage = post;
  return { page: answered - started, parse };
}

/** The script that makes the ops of `pixelOps`'s arguments in the page and applies them there. */
const referenceScript = `const pixelOps = ${pixelOps.toString()};
  return (${applyInPage.toString()})(pixelOps(args[0]));`;

interface Watched {
  /** Every painted frame's time (the page's clock), from before the request was sent to after it was applied. */
  frames: number[];
  /** When the request reached the page and when the page answered it (the page's clock). */
  arrived: number;
  applied: number;
  /** When the request reached the page, on the wall clock. */
  arrivedWall: number;
}

/**
 * Runs in the page: the times of every frame from now until `afterMs` past the page's answer to the
 * next agent request the host hands it, and when that request came (its first piece, for one the
 * host sends in pieces) and was answered.
 */
function watchRequest([afterMs, capMs]: [number, number]): Promise<Watched> {
  type Entry = (...args: string[]) => void;
  const host = window as unknown as {
    __uloShellEmit: Entry;
    __uloShellEmitPiece?: Entry;
    webkit: { messageHandlers: { ulo: { postMessage: (message: { cmd: string }) => Promise<string> } } };
  };
  const deliver = host.__uloShellEmit;
  const deliverPiece = host.__uloShellEmitPiece;
  const handler = host.webkit.messageHandlers.ulo;
  const post = handler.postMessage.bind(handler);
  const watched: Watched = { frames: [], arrived: -1, applied: -1, arrivedWall: -1 };
  const arrive = () => {
    if (watched.arrived >= 0) return;
    watched.arrived = performance.now();
    watched.arrivedWall = performance.timeOrigin + watched.arrived;
  };
  host.__uloShellEmit = (event, payload) => {
    if (event === 'mcp:request') arrive();
    deliver(event, payload);
  };
  if (deliverPiece) {
    host.__uloShellEmitPiece = (piece) => {
      arrive();
      deliverPiece(piece);
    };
  }
  handler.postMessage = (message) => {
    if (message.cmd === 'mcp_respond' && watched.arrived >= 0 && watched.applied < 0) watched.applied = performance.now();
    return post(message);
  };
  const started = performance.now();
  return new Promise((resolve) => {
    const tick = (now: number) => {
      watched.frames.push(now);
      const done = watched.applied >= 0 && now - watched.applied > afterMs;
      if (done || now - started > capMs) {
        host.__uloShellEmit = deliver;
        if (deliverPiece) host.__uloShellEmitPiece = deliverPiece;
        handler.postMessage = post;
        resolve(watched);
      } else requestAnimationFrame(tick);
    };
    requestAnimationFrame(tick);
  });
}

const longestGap = (times: readonly number[]) => times.slice(1).reduce((longest, time, k) => Math.max(longest, time - times[k]), 0);
const median = (values: readonly number[]) => [...values].sort((a, b) => a - b)[Math.floor(values.length / 2)];
const sleep = (ms: number) => new Promise((resolve) => setTimeout(resolve, ms));

/** A `ping` of about `bytes` (its params padded), which the server answers without the page; its ms. */
async function bigPing(url: string, bytes: number): Promise<number> {
  const body = JSON.stringify({ jsonrpc: '2.0', id: 1, method: 'ping', params: { _meta: { padding: 'x'.repeat(bytes) } } });
  const started = performance.now();
  const response = await fetch(url, { method: 'POST', headers: { 'content-type': 'application/json', accept: 'application/json, text/event-stream' }, body });
  const answer = (await response.json()) as { result?: unknown };
  if (answer.result === undefined) throw new Error(`the ping failed: ${JSON.stringify(answer).slice(0, 200)}`);
  return performance.now() - started;
}

const folder = scratchFolder();
const path = join(folder, 'large-request.ulo');
writeDocumentFile(path, createDocument(side, side));
const editor = await WebDriverSession.start([path], { env: editorEnvironment });
try {
  const { url } = await endpointOf(editor);
  await editor.resizeWindow(1280, 1000);
  const road = await mcpRoad(url);
  const described = await until(
    async () => {
      const block = (await road.call('ulo_describe', {})).content.find((candidate) => candidate.type === 'text');
      return JSON.parse(block?.type === 'text' ? block.text : '{}') as { width?: number; layers?: { id: string }[] };
    },
    (answer) => answer.width === side,
    100,
  );
  const layerId = described.layers![0].id;
  const { host } = editorProcesses(editor.driverPid!);
  const colors = ['#c81e28', '#1e3cdc', '#28c81e', '#dcc81e'];
  const requestOps = (color: string) => pixelOps([layerId, color, side, pixelsPerOp, requestBytes]);
  const sizeOf = (color: string) => JSON.stringify({ jsonrpc: '2.0', id: 1, method: 'tools/call', params: { name: 'ulo_apply_ops', arguments: { ops: requestOps(color) } } }).length;
  console.log(
    `  ${side}² document; ${requestOps(colors[0]).length} drawPixels ops of ${pixelsPerOp} pixels, ${(sizeOf(colors[0]) / 1e6).toFixed(1)} MB a request; ${windowConditions(editor)}`,
  );

  // The roads and the page's code warmed up with a small request and a small reference.
  await road.call('ulo_apply_ops', { ops: pixelOps([layerId, colors[3], side, pixelsPerOp, 200_000]) });
  await editor.run(referenceScript, [layerId, colors[2], side, pixelsPerOp, 200_000]);

  const measured: { request: number; page: number; toPage: number; reference: number; parse: number; gap: number; before: number; peak: number; after: number; ping: number }[] = [];
  for (let round = 0; round < rounds; round++) {
    // Each round draws in colours the last one did not, so every pixel of both changes.
    const ops = requestOps(colors[(2 * round) % colors.length]);
    const { page: reference, parse } = await editor.run<{ page: number; parse: number }>(referenceScript, [layerId, colors[(2 * round + 1) % colors.length], side, pixelsPerOp, requestBytes]);
    await sleep(settleMs);
    const before = residentBytes(host);
    resetPeak(host);
    const watching = editor.run<Watched>(inPage(watchRequest), [500, 60_000]);
    // The watcher starts at once: the driver runs it before it answers anything else.
    await sleep(200);
    const started = performance.now();
    const sentWall = performance.timeOrigin + started;
    const answer = await road.call('ulo_apply_ops', { ops });
    const request = performance.now() - started;
    if (answer.isError) throw new Error(`the request failed: ${JSON.stringify(answer.content).slice(0, 300)}`);
    const watched = await watching;
    const peak = peakBytes(host);
    await sleep(settleMs);
    const after = residentBytes(host);
    resetPeak(host);
    const ping = await bigPing(url, pingBytes);
    measured.push({ request, page: watched.applied - watched.arrived, toPage: watched.arrivedWall - sentWall, reference, parse, gap: longestGap(watched.frames), before, peak, after, ping });
    const last = measured[measured.length - 1];
    console.log(
      `  round ${round + 1}: request ${request.toFixed(0)} ms (reached the page after ${last.toPage.toFixed(0)}, page ${last.page.toFixed(0)}), reference ${reference.toFixed(0)} ms (its JSON.parse in one go ${parse.toFixed(0)}), ×${(request / reference).toFixed(2)}; ` +
        `longest frame ${last.gap.toFixed(0)} ms; host ${megabytes(before)} → peak ${megabytes(peak)} → ${megabytes(after)}; ping ${ping.toFixed(0)} ms`,
    );
  }

  const request = median(measured.map((m) => m.request));
  const reference = median(measured.map((m) => m.reference));
  console.log(`a ~20 MB ulo_apply_ops through the MCP client, ${rounds} rounds (medians)`);
  console.log(`  request ${request.toFixed(0)} ms against parsing and applying it in the page ${reference.toFixed(0)} ms: ×${(request / reference).toFixed(2)} (aim ×3)`);
  console.log(
    `  of the request, to the page's event entry ${median(measured.map((m) => m.toPage)).toFixed(0)} ms (the client's writing, the server, the event's script), in the page's tool handling ${median(measured.map((m) => m.page)).toFixed(0)} ms`,
  );
  console.log(`  longest frame while it ran ${median(measured.map((m) => m.gap)).toFixed(0)} ms (worst ${Math.max(...measured.map((m) => m.gap)).toFixed(0)}; aim ≤ 100)`);
  console.log(
    `  host memory before ${megabytes(median(measured.map((m) => m.before)))}, peak +${megabytes(median(measured.map((m) => m.peak - m.before)))}, ` +
      `${settleMs / 1000} s after +${megabytes(median(measured.map((m) => m.after - m.before)))} (worst +${megabytes(Math.max(...measured.map((m) => m.after - m.before)))}; aim ≤ 50 MB)`,
  );
  console.log(`  a ~20 MB ping, answered by the server alone ${median(measured.map((m) => m.ping)).toFixed(0)} ms`);
} finally {
  await editor.close();
  rmSync(folder, { recursive: true, force: true });
}
