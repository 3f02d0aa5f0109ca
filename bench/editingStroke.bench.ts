/*
 * What the editor's own pen stroke and fill cost on a large canvas, each
 * beside a plain loop doing the same pixel work in the same process. The
 * stroke is 1,000 pointer points with a 32-pixel round brush on a 2048 × 2048
 * canvas, fed through `setPixel` between `startStroke` and `endStroke`; the
 * plain loop stamps the same brush at every pixel of the same lines into a
 * byte array. It is timed twice: the points alone (what the pointer waits
 * for), and with `endStroke`, which records the step and builds the new
 * snapshot of the document. The fill floods the whole empty canvas through
 * the editor's `fill`, beside a plain scanline fill. Prints the times and the
 * ratio to the plain loop. Run with `make bench NAME=editingStroke`; never
 * part of the test run.
 */
import type { Point } from '../ui/core/document/point';
import { brushStamp } from '../ui/core/raster/brushStamp';
import { linePixels } from '../ui/core/raster/linePixels';
import { EditorApi } from '../ui/editor/editorApi';
import { createMemoryStorage } from '../ui/editor/memoryStorage';

const side = 2048;
const brushSize = 32;
const pointCount = 1000;
/** Each pair of cases runs at least this many rounds and this long, after one warm-up run. */
const minimumRounds = 5;
const minimumMs = 1500;

/** Animation frames never come: the stroke is shown by nobody, as in a benchmark it should be. */
const noFrames = { request: () => () => {} };

/**
 * The fastest run of the work and of its plain loop, run in turns so that
 * other load on the machine falls on both alike; prints both and their ratio.
 * `prepare` runs untimed before each run of the work.
 */
function compare(name: string, prepare: () => void, work: () => void, plainWork: () => void): void {
  prepare();
  work();
  plainWork();
  let best = Infinity;
  let plainBest = Infinity;
  const start = performance.now();
  for (let round = 0; round < minimumRounds || performance.now() - start < minimumMs; round++) {
    prepare();
    const t0 = performance.now();
    work();
    const t1 = performance.now();
    plainWork();
    const t2 = performance.now();
    best = Math.min(best, t1 - t0);
    plainBest = Math.min(plainBest, t2 - t1);
  }
  const ratio = (best / plainBest).toFixed(2);
  const times = `${best.toFixed(1).padStart(9)} ms   plain ${plainBest.toFixed(1).padStart(8)} ms`;
  console.log(`${name.padEnd(52)} ${times}   ×${ratio}`);
}

/** A pointer's path: a loose spiral over the canvas, the points 6 to 10 pixels apart as a quick drag gives them. */
function pointerPath(): Point[] {
  const points: Point[] = [];
  for (let i = 0; i < pointCount; i++) {
    const angle = i * 0.0125 * Math.PI;
    const radius = 200 + i * 0.8;
    points.push({ x: Math.round(side / 2 + radius * Math.cos(angle)), y: Math.round(side / 2 + radius * Math.sin(angle)) });
  }
  return points;
}

/** The plain stamp loop: the round brush at every pixel of every line, clipped to the canvas. */
function plainStampLoop(points: readonly Point[]): Uint8Array {
  const pixels = new Uint8Array(side * side);
  const stamp = brushStamp({ kind: 'round', size: brushSize });
  const dx = Int32Array.from(stamp, (offset) => offset.x);
  const dy = Int32Array.from(stamp, (offset) => offset.y);
  const stampAt = (cx: number, cy: number) => {
    for (let k = 0; k < dx.length; k++) {
      const x = cx + dx[k];
      const y = cy + dy[k];
      if (x >= 0 && x < side && y >= 0 && y < side) pixels[y * side + x] = 1;
    }
  };
  stampAt(points[0].x, points[0].y);
  for (let i = 1; i < points.length; i++) {
    const line = linePixels(points[i - 1].x, points[i - 1].y, points[i].x, points[i].y);
    for (let k = 1; k < line.length; k++) stampAt(line[k].x, line[k].y);
  }
  return pixels;
}

/** The plain scanline fill of an empty canvas from its corner. */
function plainScanlineFill(slot: number): Uint8Array {
  const pixels = new Uint8Array(side * side);
  const visited = new Uint8Array(side * side);
  let stack = new Int32Array(1024);
  let top = 0;
  stack[top++] = 0;
  while (top > 0) {
    const at = stack[--top];
    if (visited[at]) continue;
    const rowStart = at - (at % side);
    let left = at;
    while (left > rowStart && !visited[left - 1] && pixels[left - 1] === 0) left--;
    let right = at;
    while (right < rowStart + side - 1 && !visited[right + 1] && pixels[right + 1] === 0) right++;
    for (let i = left; i <= right; i++) visited[i] = 1;
    pixels.fill(slot, left, right + 1);
    for (const row of [rowStart - side, rowStart + side]) {
      if (row < 0 || row >= side * side) continue;
      let inRun = false;
      for (let i = left - rowStart + row; i <= right - rowStart + row; i++) {
        const open = !visited[i] && pixels[i] === 0;
        if (open && !inRun) {
          if (top === stack.length) {
            const grown = new Int32Array(stack.length * 2);
            grown.set(stack);
            stack = grown;
          }
          stack[top++] = i;
        }
        inRun = open;
      }
    }
  }
  return pixels;
}

function newEditor(): EditorApi {
  const brushes = JSON.stringify({ pen: { kind: 'round', size: brushSize }, eraser: { kind: 'round', size: 1 } });
  const editor = new EditorApi({
    width: side,
    height: side,
    toolStorage: createMemoryStorage({ 'uloeditor:brushes': brushes }),
    frameScheduler: noFrames,
  });
  editor.setCurrentColor('#c83232');
  return editor;
}

const path = pointerPath();
let editor = newEditor();
console.log(`pen stroke: ${pointCount} points, round brush ${brushSize}, ${side} × ${side} canvas`);
compare(
  'setPixel × 1,000 in an open stroke',
  () => {
    editor = newEditor();
    editor.startStroke();
  },
  () => {
    for (const { x, y } of path) editor.setPixel(x, y);
  },
  () => plainStampLoop(path),
);
compare(
  'the whole stroke: startStroke, setPixel × 1,000, endStroke',
  () => {
    editor = newEditor();
  },
  () => {
    editor.startStroke();
    for (const { x, y } of path) editor.setPixel(x, y);
    editor.endStroke();
  },
  () => plainStampLoop(path),
);

console.log(`\nflood fill of the empty ${side} × ${side} canvas`);
compare(
  'fill, with the step and the new snapshot',
  () => {
    editor = newEditor();
  },
  () => editor.fill(0, 0),
  () => plainScanlineFill(1),
);
