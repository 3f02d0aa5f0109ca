/*
 * What deleting cels and undoing it cost on a large animation, now that the
 * undo gives the cels back their places in the cel map (the saved file lists
 * cels in that order). On the 256 × 256 animation of 16 layers, prints runs
 * of clearCels on one cel and of deleteFrame, each alone and as a
 * transaction, followed by its undo, at 120 frames (1,920 cels) beside the
 * same at 2 frames (32 cels), and beside a plain loop that takes every cel
 * out of the map and sets it again. A map keeps the order in which keys were
 * set, so the undo sets again every cel behind the first one it puts back:
 * it grows with the cel count as the op's own walk over the cels does.
 * Run with `make bench NAME=celDeletion`; never part of the test run.
 */
import type { Document } from '../ui/core/document/document';
import { History } from '../ui/core/document/history';
import { applyOpsTransaction } from '../ui/core/ops/applyOpsTransaction';
import { executeOp } from '../ui/core/ops/executeOp';
import type { Op } from '../ui/core/ops/op';
import { animation } from './largeAnimation';
import { median, runsPerSecond } from './runsPerSecond';

const minimumMs = 300;
const repetitions = 5;

/** Milliseconds of processor time per run, the median of a few measurements. */
function msPerRun(run: () => void): number {
  return median(Array.from({ length: repetitions }, () => 1000 / runsPerSecond(run, minimumMs)));
}

type Run = (history: History, op: Op) => boolean;
const alone: Run = (history, op) => executeOp(history, op).ok;
const inTransaction: Run = (history, op) => applyOpsTransaction(history, [op]).ok;

/** The op, alone or as a transaction, then its undo, so every run starts from the same document. */
function opAndUndoMs(frameCount: number, opOf: (document: Document) => Op, run: Run = alone): number {
  const history = new History(animation(frameCount));
  const op = opOf(history.doc);
  return msPerRun(() => {
    if (!run(history, op)) throw new Error(`${op.op} failed`);
    history.undo();
  });
}

const middleFrame = (document: Document) => document.frames[document.frames.length >> 1].id;
const clearOneCel = (document: Document): Op => ({
  op: 'clearCels',
  layerId: document.layers[7].id,
  frameIds: [middleFrame(document)],
});
const deleteMiddleFrame = (document: Document): Op => ({ op: 'deleteFrame', frameId: middleFrame(document) });

/** The least an undo that puts cels back in the map's order can do: every cel taken out and set again. */
function plainReinsertMs(frameCount: number): number {
  const { cels } = animation(frameCount);
  return msPerRun(() => {
    for (const [key, cel] of [...cels]) {
      cels.delete(key);
      cels.set(key, cel);
    }
  });
}

const milliseconds = (value: number) => `${value.toFixed(4).padStart(9)} ms`;

function line(label: string, measured: number, referenceLabel: string, reference: number): void {
  const ratio = (measured / reference).toFixed(2);
  const measuredText = `${label.padEnd(40)} ${milliseconds(measured)}`;
  console.log(`${measuredText}   ${referenceLabel.padEnd(30)} ${milliseconds(reference)}   ratio ${ratio}`);
}

opAndUndoMs(2, clearOneCel); // warms the engine up, so that no measured case pays for compiling
const plainReinsert = plainReinsertMs(120);
for (const [label, opOf, run] of [
  ['clearCels of one cel + undo', clearOneCel, alone],
  ['the same as a transaction', clearOneCel, inTransaction],
  ['deleteFrame + undo', deleteMiddleFrame, alone],
  ['the same as a transaction', deleteMiddleFrame, inTransaction],
] as const) {
  const atManyFrames = opAndUndoMs(120, opOf, run);
  line(`${label}, 120 frames`, atManyFrames, 'same at 2 frames', opAndUndoMs(2, opOf, run));
  line('', atManyFrames, 'plain re-set of 1,920 cels', plainReinsert);
}
