/*
 * What a stream of an agent's small edits costs the real window (the executable under Xvfb when
 * there is no display), painting the way the editor chose for this machine, which is printed. Each
 * edit is a one-pixel `ulo_apply_op` through the official MCP client, the next sent as soon as the
 * last is answered.
 *   - One client for a few seconds: edits a second, and the window's frame rate meanwhile against its
 *     own rate at rest just before (the reference), with the longest frame.
 *   - Four clients at once: their edits a second together, against one client's.
 *   - On screen: from the agent reading the answer to the first frame whose stage shows the pixel,
 *     p50 and p99, against one display frame (16.7 ms). The pixel is read off the stage's canvas in
 *     every frame; the page's and this process's clocks are both the machine's wall clock.
 * ULO_BENCH_ROUNDS changes the number of rounds (3). Run with `make bench NAME=agentEditStream`;
 * never part of the test run.
 */
import { mcpRoad, type AgentRoad } from '../e2e/host/agentRoads';
import { endpointOf } from '../e2e/host/toolServerEndpoint';
import { until } from '../e2e/host/waitUntil';
import { WebDriverSession } from '../e2e/host/webDriverSession';
import { windowConditions } from './windowConditions';

const rounds = Number(process.env.ULO_BENCH_ROUNDS ?? 3);
const streamMs = 4000;
const shownEdits = 100;
const displayFrameMs = 1000 / 60;

/** The wall clock to the fraction of a millisecond, as the page reads it too. */
const wallNow = () => performance.timeOrigin + performance.now();

const inPage = <A>(fn: (args: A) => unknown) => `return (${fn.toString()})(args[0]);`;

/** Runs in the page: the wall-clock times of every display frame over `ms`. */
function frameTimes(ms: number): Promise<number[]> {
  return new Promise((resolve) => {
    const times: number[] = [];
    let first = -1;
    const tick = (now: number) => {
      if (first < 0) first = now;
      times.push(performance.timeOrigin + now);
      if (now - first < ms) requestAnimationFrame(tick);
      else resolve(times);
    };
    requestAnimationFrame(tick);
  });
}

/** Frames a second over the times and the longest wait between two, in ms. */
function rate(times: readonly number[]): { fps: number; longest: number } {
  let longest = 0;
  for (let i = 1; i < times.length; i++) longest = Math.max(longest, times[i] - times[i - 1]);
  return { fps: ((times.length - 1) * 1000) / (times[times.length - 1] - times[0]), longest };
}

/**
 * Runs in the page: where the stage's picture shows a pixel of the colour given, which the agent drew
 * on the document: the canvas point in its middle, or null while it shows none.
 */
function markerPoint([red, green, blue]: [number, number, number]): { x: number; y: number } | null {
  const canvas = document.querySelector<HTMLCanvasElement>('[data-stage-layer="base"]');
  if (!canvas) return null;
  const { data, width, height } = canvas.getContext('2d')!.getImageData(0, 0, canvas.width, canvas.height);
  let left = width;
  let top = height;
  let right = -1;
  let bottom = -1;
  for (let y = 0; y < height; y++) {
    for (let x = 0; x < width; x++) {
      const at = (y * width + x) * 4;
      if (data[at] !== red || data[at + 1] !== green || data[at + 2] !== blue) continue;
      left = Math.min(left, x);
      right = Math.max(right, x);
      top = Math.min(top, y);
      bottom = Math.max(bottom, y);
    }
  }
  return right < 0 ? null : { x: Math.floor((left + right) / 2), y: Math.floor((top + bottom) / 2) };
}

/**
 * Runs in the page: from now until `count` changes were seen, the red at the canvas point in every
 * frame, kept with the frame's wall-clock time whenever it changed. It is read once the frame's
 * animation callbacks have all run (a size observer's call, which comes after them and before the
 * paint), so that a picture drawn by any of them counts for that frame.
 */
function watchPoint([x, y, count]: [number, number, number]): Promise<{ time: number; red: number }[]> {
  const canvas = document.querySelector<HTMLCanvasElement>('[data-stage-layer="base"]')!;
  const context = canvas.getContext('2d')!;
  const seen: { time: number; red: number }[] = [];
  const probe = document.createElement('div');
  Object.assign(probe.style, { position: 'fixed', left: '0', top: '0', height: '1px', width: '1px', visibility: 'hidden' });
  document.body.append(probe);
  let frameTime = 0;
  let last = -1;
  const started = performance.now();
  return new Promise((resolve) => {
    const observer = new ResizeObserver(() => {
      const red = context.getImageData(x, y, 1, 1).data[0];
      if (red === last) return;
      last = red;
      seen.push({ time: performance.timeOrigin + frameTime, red });
    });
    observer.observe(probe);
    const tick = (now: number) => {
      frameTime = now;
      // A new size every frame, so that the observer is called in every frame.
      probe.style.width = probe.style.width === '1px' ? '2px' : '1px';
      if (seen.length > count || now - started > 25_000) {
        observer.disconnect();
        probe.remove();
        resolve(seen);
      } else requestAnimationFrame(tick);
    };
    requestAnimationFrame(tick);
  });
}

const median = (values: number[]) => [...values].sort((a, b) => a - b)[Math.floor(values.length / 2)];
const percentile = (values: readonly number[], share: number) => {
  const sorted = [...values].sort((a, b) => a - b);
  return sorted[Math.min(sorted.length - 1, Math.floor(sorted.length * share))];
};

function drawPixel(road: AgentRoad, layerId: string, x: number, y: number, color: string): Promise<void> {
  return road.call('ulo_apply_op', { op: { op: 'drawPixels', layerId, palette: 'add', pixels: [{ x, y, color }] } }).then((answer) => {
    if (answer.isError) throw new Error(`the edit failed: ${JSON.stringify(answer.content)}`);
  });
}

/** Pixel edits one after another from each road until `ms` have passed; the edits answered. */
async function stream(roads: AgentRoad[], layerId: string, ms: number): Promise<number> {
  const end = performance.now() + ms;
  let edits = 0;
  await Promise.all(
    roads.map(async (road, index) => {
      for (let k = 0; performance.now() < end; k++) {
        await drawPixel(road, layerId, 2 + index, 2 + (k % 8), k % 2 === 0 ? '#c81e28' : '#1e3cdc');
        edits++;
      }
    }),
  );
  return edits;
}

const editor = await WebDriverSession.start();
const roads: AgentRoad[] = [];
try {
  const { url } = await endpointOf(editor);
  await editor.resizeWindow(1280, 1000);
  for (let client = 0; client < 4; client++) roads.push(await mcpRoad(url));
  const [road] = roads;
  const describeText = (await road.call('ulo_describe', {})).content.find((block) => block.type === 'text');
  const described = JSON.parse(describeText?.type === 'text' ? describeText.text : '{}') as { layers: { id: string }[]; width: number; height: number };
  const layerId = described.layers[0].id;
  console.log(`  ${described.width}×${described.height} document; ${windowConditions(editor)}`);
  // The road and the page's code for edits warmed up.
  await stream([road], layerId, 1000);

  const idle: { fps: number; longest: number }[] = [];
  const one: { edits: number; fps: number; longest: number }[] = [];
  const four: number[] = [];
  for (let round = 0; round < rounds; round++) {
    console.log(`  round ${round + 1}: at rest, one client, four clients`);
    idle.push(rate(await editor.run<number[]>(inPage(frameTimes), streamMs)));
    const frames = editor.run<number[]>(inPage(frameTimes), streamMs);
    const edits = await stream([road], layerId, streamMs);
    one.push({ edits: (edits * 1000) / streamMs, ...rate(await frames) });
    four.push(((await stream(roads, layerId, streamMs)) * 1000) / streamMs);
  }

  const idleFps = median(idle.map((r) => r.fps));
  const oneFps = median(one.map((r) => r.fps));
  const oneEdits = median(one.map((r) => r.edits));
  const fourEdits = median(four);
  console.log(`one-pixel ulo_apply_op calls back to back through the MCP client, ${streamMs / 1000} s each, ${rounds} rounds (medians)`);
  console.log(`  window at rest                  ${idleFps.toFixed(1).padStart(7)} fps   longest frame ${median(idle.map((r) => r.longest)).toFixed(1)} ms`);
  console.log(
    `  one client streaming            ${oneFps.toFixed(1).padStart(7)} fps   ×${(oneFps / idleFps).toFixed(2)} of at rest; longest frame ${median(one.map((r) => r.longest)).toFixed(1)} ms (worst ${Math.max(...one.map((r) => r.longest)).toFixed(1)})`,
  );
  console.log(`  edits a second, one client      ${oneEdits.toFixed(1).padStart(7)}   (each round: ${one.map((r) => r.edits.toFixed(1)).join(', ')})`);
  console.log(`  edits a second, four clients    ${fourEdits.toFixed(1).padStart(7)}   ×${(fourEdits / oneEdits).toFixed(2)} of one client`);

  console.log('  on screen');
  // On screen: one pixel turned red and blue in turn, found on the stage by a marker colour first.
  const pixel = { x: 1, y: 1 };
  await drawPixel(road, layerId, pixel.x, pixel.y, '#0a7b3c');
  const point = await until(
    () => editor.run<{ x: number; y: number } | null>(inPage(markerPoint), [0x0a, 0x7b, 0x3c]),
    (found) => found !== null,
    100,
  );
  // Sixteen colours of their own reds in turn, in the palette before: a new colour would change it.
  const reds = Array.from({ length: 16 }, (_, index) => 0x40 + 8 * index);
  const colors = reds.map((red) => `#${red.toString(16)}1e28`);
  for (const [index, color] of colors.entries()) await drawPixel(road, layerId, 10 + index, 10, color);
  const watched = editor.run<{ time: number; red: number }[]>(inPage(watchPoint), [point!.x, point!.y, shownEdits]);
  // The driver runs one page script at a time, so the watcher's start is not asked after: it starts at once.
  await new Promise((resolve) => setTimeout(resolve, 1000));
  const answered: number[] = [];
  for (let k = 0; k < shownEdits; k++) {
    await drawPixel(road, layerId, pixel.x, pixel.y, colors[k % colors.length]);
    answered.push(wallNow());
    // A pause of a random part of a display frame, so that answers fall anywhere between two frames.
    await new Promise((resolve) => setTimeout(resolve, Math.random() * displayFrameMs));
  }
  const seen = await watched;
  // An edit is shown by the first frame from its answer on that shows it or one of the next few edits.
  const delays: number[] = [];
  for (let k = 0; k < shownEdits; k++) {
    const shownReds = new Set(Array.from({ length: 4 }, (_, later) => reds[(k + later) % reds.length]));
    const shown = seen.find((change) => shownReds.has(change.red) && change.time >= answered[k] - displayFrameMs);
    if (shown) delays.push(shown.time - answered[k]);
  }

  console.log(
    `answer → first frame showing the pixel (${delays.length} of ${shownEdits} edits seen): p50 ${percentile(delays, 0.5).toFixed(1)} ms, p99 ${percentile(delays, 0.99).toFixed(1)} ms, ×${(percentile(delays, 0.99) / displayFrameMs).toFixed(2)} of a display frame`,
  );
} finally {
  for (const road of roads) await road.close();
  await editor.close();
}
