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
import { EditorApi } from '../ui/editor/editorApi';
import { createMemoryStorage } from '../ui/editor/memoryStorage';
import { compareWithPlain } from './plainLoopComparison';
import { plainScanlineFill, plainStampLoop } from './plainPixelLoops';

const side = 2048;
const brushSize = 32;
const pointCount = 1000;
/** Animation frames never come: the stroke is shown by nobody, as in a benchmark it should be. */
const noFrames = { request: () => () => {} };

/** A pointer's path: a loose spiral over the canvas, the points 8 to 40 pixels apart as a quick drag gives them. */
function pointerPath(): Point[] {
  const points: Point[] = [];
  for (let i = 0; i < pointCount; i++) {
    const angle = i * 0.0125 * Math.PI;
    const radius = 200 + i * 0.8;
    points.push({ x: Math.round(side / 2 + radius * Math.cos(angle)), y: Math.round(side / 2 + radius * Math.sin(angle)) });
  }
  return points;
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
const emptyCanvas = new Uint8Array(side * side);
let editor = newEditor();
console.log(`pen stroke: ${pointCount} points, round brush ${brushSize}, ${side} × ${side} canvas`);
compareWithPlain(
  'setPixel × 1,000 in an open stroke',
  () => {
    for (const { x, y } of path) editor.setPixel(x, y);
  },
  () => plainStampLoop(side, path, brushSize),
  () => {
    editor = newEditor();
    editor.startStroke();
  },
);
compareWithPlain(
  'the whole stroke: startStroke, setPixel × 1,000, endStroke',
  () => {
    editor.startStroke();
    for (const { x, y } of path) editor.setPixel(x, y);
    editor.endStroke();
  },
  () => plainStampLoop(side, path, brushSize),
  () => {
    editor = newEditor();
  },
);

console.log(`\nflood fill of the empty ${side} × ${side} canvas`);
compareWithPlain(
  'fill, with the step and the new snapshot',
  () => editor.fill(0, 0),
  () => plainScanlineFill(side, emptyCanvas, emptyCanvas, 0, 1),
  () => {
    editor = newEditor();
  },
);
