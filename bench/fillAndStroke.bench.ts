/*
 * What flood fill, brush strokes and text cost on a large canvas, each beside
 * a plain loop that does the same pixel work without any of the editor's
 * options: a scanline fill over a byte array, a stamp loop of the round
 * brush along the same path, and one glyph lookup per character. Prints the
 * times and the ratio to the plain loop; the text case also prints the heap
 * growth. The "op" lines run the whole operation, which also copies the cel
 * and records the change for undo. Run with `make bench NAME=fillAndStroke`;
 * never part of the test run.
 */
import v8 from 'node:v8';
import { runInNewContext } from 'node:vm';
import { celKey } from '../ui/core/document/cel';
import { cel, fixtureDocument, layer } from '../ui/core/document/documentFixtures';
import { History } from '../ui/core/document/history';
import type { Point } from '../ui/core/document/point';
import { floodFill } from '../ui/core/ops/drawing/floodFill';
import { plotOpStroke } from '../ui/core/ops/drawing/plotOpStroke';
import { executeOp } from '../ui/core/ops/executeOp';
import { getBitmapFont } from '../ui/core/raster/bitmapFontCache';
import { brushStamp } from '../ui/core/raster/brushStamp';
import type { BrushSpec } from '../ui/core/raster/brushDefinition';
import { linePixels } from '../ui/core/raster/linePixels';
import { symmetryGroup } from '../ui/core/raster/symmetryGroup';

const side = 2048;
/** Each pair of cases runs at least this many rounds and this long, after one warm-up run. */
const minimumRounds = 5;
const minimumMs = 1000;

/**
 * The fastest run of the work and of its plain loop, run in turns so that
 * other load on the machine falls on both alike; prints both and their ratio.
 */
function compare(name: string, work: () => void, plainWork: () => void): void {
  work();
  plainWork();
  let best = Infinity;
  let plainBest = Infinity;
  const start = performance.now();
  for (let round = 0; round < minimumRounds || performance.now() - start < minimumMs; round++) {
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
  console.log(`${name.padEnd(44)} ${times}   ×${ratio}`);
}

/** A one-layer document whose cel on "ink" holds the pixels; red in slot 1. */
function canvasHistory(pixels: Uint8Array): History {
  return new History(
    fixtureDocument({
      width: side,
      height: side,
      palette: { colors: [0, 0xff0000ff, 0x00ff00ff, 0x0000ffff] },
      layers: [layer('ink')],
      cels: new Map([[celKey('ink', 'f1'), cel('ink', 'f1', pixels)]]),
    }),
  );
}

/** Walls of slot 2 every 16 columns and rows, each with a gap: one winding region with many short spans. */
function mazePixels(): Uint8Array {
  const pixels = new Uint8Array(side * side);
  for (let y = 0; y < side; y++) {
    for (let x = 0; x < side; x++) {
      const wall = (x % 16 === 0 && y % 64 !== 8) || (y % 16 === 0 && x % 64 !== 40);
      if (wall) pixels[y * side + x] = 2;
    }
  }
  return pixels;
}

/** The plain scanline fill: same-valued 4-connected region from the seed, no mask, ink or wrap. */
function plainScanlineFill(pixels: Uint8Array, sample: Uint8Array, seed: number, slot: number): Uint8Array {
  const out = pixels.slice();
  const target = sample[seed];
  const visited = new Uint8Array(side * side);
  let stack = new Int32Array(1024);
  let top = 0;
  stack[top++] = seed;
  while (top > 0) {
    const at = stack[--top];
    if (visited[at]) continue;
    const rowStart = at - (at % side);
    let left = at;
    while (left > rowStart && !visited[left - 1] && sample[left - 1] === target) left--;
    let right = at;
    while (right < rowStart + side - 1 && !visited[right + 1] && sample[right + 1] === target) right++;
    for (let i = left; i <= right; i++) {
      visited[i] = 1;
      out[i] = slot;
    }
    for (const row of [rowStart - side, rowStart + side]) {
      if (row < 0 || row >= side * side) continue;
      let inRun = false;
      for (let i = left - rowStart + row; i <= right - rowStart + row; i++) {
        const open = !visited[i] && sample[i] === target;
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
  return out;
}

/** Left to right, down 32 rows, right to left, and so on over the whole canvas. */
function serpentine(): Point[] {
  const points: Point[] = [];
  for (let y = 0, leftward = false; y < side; y += 32, leftward = !leftward) {
    points.push(leftward ? { x: side - 1, y } : { x: 0, y }, leftward ? { x: 0, y } : { x: side - 1, y });
  }
  return points;
}

/** The plain stamp loop: the round brush at every pixel of every line, clipped to the canvas. */
function plainStampLoop(points: readonly Point[], size: number): Uint8Array {
  const pixels = new Uint8Array(side * side);
  const stamp = brushStamp({ kind: 'round', size });
  const dx = Int32Array.from(stamp, (o) => o.x);
  const dy = Int32Array.from(stamp, (o) => o.y);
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

function runOp(history: History, op: Record<string, unknown>): void {
  const result = executeOp(history, op);
  if (!result.ok) throw new Error(result.error);
}

console.log('flood fill, 2048 × 2048');
for (const [name, picture] of [
  ['empty canvas', new Uint8Array(side * side)],
  ['maze of walls', mazePixels()],
] as const) {
  const plain = () => plainScanlineFill(picture, picture, side + 1, 1);
  compare(`floodFill, ${name}`, () => floodFill(picture, picture, side, side, 1, 1, 1), plain);
  const fillOp = () =>
    runOp(canvasHistory(picture.slice()), { op: 'fill', layerId: 'ink', x: 1, y: 1, color: '#ff0000' });
  compare(`fill op, ${name}`, fillOp, plain);
}

console.log('\nstroke, serpentine over 2048 × 2048 every 32 rows: the stroke alone, then the whole op');
const path = serpentine();
const canvasBounds = { x: 0, y: 0, w: side, h: side };
const wrapBounds = { x: -2 * side - 64, y: -2 * side - 64, w: 5 * side + 128, h: 5 * side + 128 };
const mirrorXY = { ax2: side, by2: side, mirrors: ['x', 'y'] as ('x' | 'y')[] };
const redCell = () => 1;
for (const size of [64, 8]) {
  const plain = () => plainStampLoop(path, size);
  const brush: BrushSpec = { kind: 'round', size };
  const paint = (group: ReturnType<typeof symmetryGroup>, wrap: 'both' | null) => () => {
    const bounds = wrap ? wrapBounds : canvasBounds;
    plotOpStroke(new Uint8Array(side * side), side, side, path, brush, 1, null, group, wrap, bounds);
  };
  compare(`stroke, round ${size}`, paint(null, null), plain);
  compare(`stroke, round ${size}, mirrored x and y`, paint(symmetryGroup(mirrorXY), null), plain);
  compare(`stroke, round ${size}, wrap both`, paint(null, 'both'), plain);
  const strokeOp = { op: 'drawStroke', layerId: 'ink', points: path, brush, color: '#ff0000' };
  const stroke = () => runOp(canvasHistory(new Uint8Array(side * side)), strokeOp);
  compare(`drawStroke op, round ${size}`, stroke, plain);
}
const colourCells = Array.from({ length: 32 * 32 }, (_, i) => ['#ff0000', '#00ff00', '#0000ff', null][i % 4]);
const colourBrush: BrushSpec = { kind: 'custom', w: 32, h: 32, cells: colourCells, mode: 'colors' };
compare(
  'stroke, custom 32 × 32 in its colours',
  () => plotOpStroke(new Uint8Array(side * side), side, side, path, colourBrush, 1, redCell, null, null, canvasBounds),
  () => plainStampLoop(path, 32),
);

console.log('\ndrawText, 1,000,000 characters of k5x7 on a 256 × 256 canvas');
const text = 'The quick brown fox jumps over the lazy dog. '.repeat(22_223).slice(0, 1_000_000);
const font = getBitmapFont('k5x7');
const plainText = () => {
  let advance = 0;
  for (const character of text) advance += font?.glyphs.get(character)?.w ?? 0;
  if (advance === 0) throw new Error('no glyphs');
};
const textDocument = () =>
  fixtureDocument({ width: 256, height: 256, palette: { colors: [0, 0xff0000ff] }, layers: [layer('ink')] });
const textOp = { op: 'drawText', layerId: 'ink', text, font: 'k5x7', x: 0, y: 0, color: '#ff0000' };
const drawText = () => runOp(new History(textDocument()), textOp);
compare('drawText', drawText, plainText);
// The heap is collected first; what the run leaves uncollected and how far the heap had to grow show what it allocated.
v8.setFlagsFromString('--expose-gc');
const collectGarbage = runInNewContext('gc') as () => void;
collectGarbage();
const before = v8.getHeapStatistics();
drawText();
const after = v8.getHeapStatistics();
const mib = (bytes: number) => `${(bytes / 2 ** 20).toFixed(1)} MiB`;
const usedGrowth = mib(after.used_heap_size - before.used_heap_size);
const sizeGrowth = mib(after.total_heap_size - before.total_heap_size);
console.log(`drawText heap: used grew ${usedGrowth}, heap size grew ${sizeGrowth}`);
