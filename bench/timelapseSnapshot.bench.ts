/*
 * What one time-lapse snapshot costs after a small change of a 512 × 512 frame, and how much the
 * record file grows by it. A snapshot is what the recorder does after each recorded change: the
 * frame's index pixels flattened from its layers, their runs, the check against the last snapshot
 * and the record line written to the file. The plain reference does the same work the plainest
 * way: it copies the one layer's pixels, counts their runs in a loop into an array and turns that
 * into JSON text. Each round first paints a 6 × 6 square somewhere (untimed), as a short stroke
 * does. Prints the times, their ratio, and the bytes a snapshot adds beside the frame's own size.
 * Run with `make bench NAME=timelapseSnapshot`; never part of the test run.
 */
import { celKey } from '../ui/core/document/cel';
import { packRgba } from '../ui/core/document/color';
import { createDocument } from '../ui/core/document/createDocument';
import { timelapseRecordLine } from '../ui/io/timelapseRecordFile';
import { timelapseSnapshotOf } from '../ui/io/timelapseSnapshot';
import { TimelapseRecorder } from '../ui/editor/timelapseRecorder';
import { compareWithPlain } from './plainLoopComparison';

const side = 512;
const document = createDocument(side, side);
document.palette.colors = [0, ...Array.from({ length: 15 }, (_, i) => packRgba(i * 17, 255 - i * 13, (i * 53) & 255))];
const frameId = document.frames[0].id;
const pixels = document.cels.get(celKey(document.layers[0].id, frameId))!.pixels;

// A drawing in progress: sky and ground bands, a few filled shapes, the rest untouched.
for (let y = 0; y < side; y++) {
  for (let x = 0; x < side; x++) {
    const inCircle = (x - 300) ** 2 + (y - 200) ** 2 < 90 ** 2;
    const inBox = x > 60 && x < 200 && y > 260 && y < 470;
    pixels[y * side + x] = inCircle ? 5 + ((x >> 3) % 3) : inBox ? 9 : y < 180 ? 1 : y > 420 ? 2 + ((x >> 5) & 1) : 0;
  }
}

const recorder = new TimelapseRecorder(null);
let round = 0;
let lineBytes = 0;

/** A short stroke's worth of change: a 6 × 6 square of the next colour at the next place. */
function smallChange(): void {
  round++;
  const left = (round * 97) % (side - 6);
  const top = (round * 61) % (side - 6);
  for (let y = top; y < top + 6; y++) pixels.fill(1 + (round % 15), y * side + left, y * side + left + 6);
}

function snapshot(): void {
  const taken = timelapseSnapshotOf(document, frameId, round);
  recorder.record('tab', taken, null);
  lineBytes = timelapseRecordLine(taken).length;
}

function plainSnapshot(): void {
  const copy = pixels.slice();
  const runs: number[] = [];
  let start = 0;
  for (let i = 1; i <= copy.length; i++) {
    if (i === copy.length || copy[i] !== copy[start]) {
      runs.push(copy[start], i - start);
      start = i;
    }
  }
  JSON.stringify({ t: round, w: side, h: side, palette: document.palette.colors, rle: runs });
}

compareWithPlain(`one snapshot of a ${side} × ${side} frame after a small change`, snapshot, plainSnapshot, smallChange);
console.log(`record file growth per snapshot: ${lineBytes} bytes (the frame's pixels are ${side * side} bytes)`);
console.log(`snapshots kept: ${recorder.snapshots('tab').length} of ${round} changes`);
