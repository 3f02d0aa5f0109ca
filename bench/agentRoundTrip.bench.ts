/*
 * How long an agent waits for the open editor: the round trip of a tool call through the loopback
 * tool server into the window and back, for `ulo_describe` and for a `ulo_apply_ops` that draws 100
 * pixels, beside a `ping` that the same server answers itself (same client, same connection). The
 * difference is what carrying the request into the page, running the tool and answering costs.
 * Needs a display (make bench runs it under Xvfb when there is none).
 */
import { endpointOf } from '../e2e/host/toolServerEndpoint';
import { WebDriverSession } from '../e2e/host/webDriverSession';
import { windowConditions } from './windowConditions';

const warmUpCalls = 30;
const measuredCalls = 300;

interface CallResult {
  isError?: boolean;
  content?: { text?: string }[];
}

/** One JSON-RPC call's result; fails unless the server answers a result that is no tool error. */
async function rpc(url: string, id: number, method: string, params?: unknown): Promise<CallResult> {
  const response = await fetch(url, {
    method: 'POST',
    headers: { 'content-type': 'application/json', accept: 'application/json, text/event-stream' },
    body: JSON.stringify({ jsonrpc: '2.0', id, method, params }),
  });
  const answer = (await response.json()) as { result?: CallResult; error?: unknown };
  if (answer.result === undefined || answer.result.isError) {
    throw new Error(`${method} failed: ${JSON.stringify(answer.error ?? answer.result?.content)}`);
  }
  return answer.result;
}

/** Milliseconds of each of `count` calls made one after the other. */
async function roundTrips(count: number, call: (k: number) => Promise<unknown>): Promise<number[]> {
  const times: number[] = [];
  for (let k = 0; k < count; k++) {
    const started = performance.now();
    await call(k);
    times.push(performance.now() - started);
  }
  return times;
}

/** The value below which `share` of the times fall. */
function percentile(times: readonly number[], share: number): number {
  const sorted = [...times].sort((a, b) => a - b);
  return sorted[Math.min(sorted.length - 1, Math.floor(sorted.length * share))];
}

/** 100 pixels in a 10 × 10 block, all of one colour. */
function hundredPixels(color: string) {
  return Array.from({ length: 100 }, (_, k) => ({ x: k % 10, y: Math.floor(k / 10), color }));
}

const editor = await WebDriverSession.start();
try {
  const { url } = await endpointOf(editor);
  console.log(`  ${windowConditions(editor)}`);
  let id = 1;
  const tool = (name: string, args: unknown) => rpc(url, id++, 'tools/call', { name, arguments: args });
  const ping = () => rpc(url, id++, 'ping');
  const describe = () => tool('ulo_describe', {});
  // Two colours in turn, so that every call changes its 100 pixels and records an undo step.
  const colors = ['#c81e28', '#1e3cdc'];
  const described = JSON.parse((await describe()).content?.[0]?.text ?? '{}') as { layers: { id: string }[] };
  const layerId = described.layers[0].id;
  const draw = (k: number) =>
    tool('ulo_apply_ops', { ops: [{ op: 'drawPixels', layerId, palette: 'add', pixels: hundredPixels(colors[k % 2]) }] });

  const cases: [string, (k: number) => Promise<unknown>][] = [
    ['ping (server only)', ping],
    ['ulo_describe', describe],
    ['ulo_apply_ops, 100 px', draw],
  ];
  for (const [, call] of cases) await roundTrips(warmUpCalls, call);
  const measured = new Map<string, number[]>();
  for (const [name, call] of cases) measured.set(name, await roundTrips(measuredCalls, call));

  const pingMedian = percentile(measured.get('ping (server only)')!, 0.5);
  console.log(`round trips through the tool server into the window, ${measuredCalls} calls each (ms)`);
  console.log('call                       p50      p90   p50 / ping p50');
  for (const [name, times] of measured) {
    const p50 = percentile(times, 0.5);
    console.log(
      `${name.padEnd(22)} ${p50.toFixed(2).padStart(8)} ${percentile(times, 0.9).toFixed(2).padStart(8)}   ${(p50 / pingMedian).toFixed(1).padStart(8)}`,
    );
  }
} finally {
  await editor.close();
}
