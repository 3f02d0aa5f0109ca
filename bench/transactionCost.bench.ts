/*
 * What a transaction costs on a large animation: a 256 × 256 document of 16
 * layers, every cel its own image. Prints
 * - a one-pixel drawPixels through applyOpsTransaction at 120 frames beside
 *   the same op at 1 frame (the reference), with their ratio;
 * - 10,000 one-pixel ops in one transaction, and one op carrying 10,000
 *   pixels, each beside a plain loop that writes the same pixels into a
 *   buffer (the reference) and beside its time budget.
 * Run with `make bench NAME=transaction`; never part of the test run.
 */
import { History } from '../ui/core/document/history';
import { applyOpsTransaction } from '../ui/core/ops/applyOpsTransaction';
import type { Op } from '../ui/core/ops/op';
import { animation, animationSide } from './largeAnimation';

const side = animationSide;
const colours = ['#ff0000', '#00ff00'];
/** Each timed case runs at least this long, after warm-up runs. */
const minimumMs = 400;

/**
 * Median milliseconds of one run, over as many runs as fit in the minimum
 * time; `prepare` runs untimed before each, so that a run need not pay for
 * the undo steps that the runs before it left.
 */
function medianMs(run: (iteration: number) => void, prepare: () => void = () => {}): number {
  for (let i = 0; i < 5; i++) {
    prepare();
    run(i);
  }
  const times: number[] = [];
  const start = performance.now();
  for (let i = 0; performance.now() - start < minimumMs || times.length < 5; i++) {
    prepare();
    const begin = performance.now();
    run(i);
    times.push(performance.now() - begin);
  }
  times.sort((a, b) => a - b);
  return times[Math.floor(times.length / 2)];
}

/** One transaction of a single one-pixel drawing, alternating colours so every run changes a pixel. */
function onePixelTransactionMs(frameCount: number): number {
  const history = new History(animation(frameCount));
  const layerId = history.doc.layers[7].id;
  const frameId = history.doc.frames[Math.floor(frameCount / 2)].id;
  return medianMs((i) => {
    const op = { op: 'drawPixels', layerId, frameId, pixels: [{ x: 40, y: 40, color: colours[i % 2] }] };
    if (!applyOpsTransaction(history, [op]).ok) throw new Error('the one-pixel transaction failed');
  });
}

/** 10,000 distinct pixel positions spread over the canvas. */
const positions = Array.from({ length: 10_000 }, (_, i) => ({ x: (i * 37) % side, y: Math.floor(i / 40) % side }));

/** A plain loop that writes the positions into a buffer, looking each colour up as an op would. */
function plainWritesMs(): number {
  const pixels = new Uint8Array(side * side);
  const slots = new Map(colours.map((colour, index) => [colour, index + 1]));
  return medianMs((i) => {
    for (const { x, y } of positions) pixels[y * side + x] = slots.get(colours[(x + i) % 2]) ?? 0;
  });
}

/** The ops of each run, made untimed before it: 10,000 one-pixel drawings, colours alternating between runs. */
function onePixelOps(layerId: string, frameId: string, run: number): Op[] {
  return positions.map(({ x, y }) => ({
    op: 'drawPixels',
    layerId,
    frameId,
    pixels: [{ x, y, color: colours[(x + run) % 2] }],
  }));
}

function manyOpsMs(): number {
  const history = new History(animation(120));
  const layerId = history.doc.layers[3].id;
  const frameId = history.doc.frames[60].id;
  let runs = 0;
  let ops = onePixelOps(layerId, frameId, runs);
  return medianMs(
    () => {
      if (!applyOpsTransaction(history, ops).ok) throw new Error('the transaction of 10,000 ops failed');
    },
    () => {
      history.reset(history.doc);
      ops = onePixelOps(layerId, frameId, ++runs);
    },
  );
}

function manyPixelsMs(): number {
  const history = new History(animation(120));
  const layerId = history.doc.layers[3].id;
  const frameId = history.doc.frames[60].id;
  let runs = 0;
  let pixels = positions.map(({ x, y }) => ({ x, y, color: colours[x % 2] }));
  return medianMs(
    () => {
      if (!applyOpsTransaction(history, [{ op: 'drawPixels', layerId, frameId, pixels }]).ok) {
        throw new Error('the op of 10,000 pixels failed');
      }
    },
    () => {
      runs++;
      pixels = positions.map(({ x, y }) => ({ x, y, color: colours[(x + runs) % 2] }));
    },
  );
}

const milliseconds = (value: number) => `${value.toFixed(3).padStart(9)} ms`;

function line(label: string, measured: number, referenceLabel: string, reference: number): void {
  const ratio = (measured / reference).toFixed(2);
  const measuredText = `${label.padEnd(40)} ${milliseconds(measured)}`;
  console.log(`${measuredText}   ${referenceLabel.padEnd(26)} ${milliseconds(reference)}   ratio ${ratio}`);
}

onePixelTransactionMs(1); // warms the engine up, so that neither measured case pays for compiling
const atOneFrame = onePixelTransactionMs(1);
const atManyFrames = onePixelTransactionMs(120);
line('one-pixel transaction, 120 frames', atManyFrames, 'same at 1 frame', atOneFrame);
console.log('  target: ratio within 2');

const plain = plainWritesMs();
const manyOps = manyOpsMs();
line('10,000 one-pixel ops, one transaction', manyOps, 'plain loop, same pixels', plain);
line('', manyOps, 'budget', 100);
const manyPixels = manyPixelsMs();
line('one op of 10,000 pixels', manyPixels, 'plain loop, same pixels', plain);
line('', manyPixels, 'budget', 10);
