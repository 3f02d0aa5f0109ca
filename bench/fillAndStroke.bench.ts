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
import type { BrushSpec } from '../ui/core/raster/brushDefinition';
import { symmetryGroup } from '../ui/core/raster/symmetryGroup';
import { compareWithPlain } from './plainLoopComparison';
import { plainScanlineFill, plainStampLoop } from './plainPixelLoops';

const side = 2048;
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

/** Left to right, down 32 rows, right to left, and so on over the whole canvas. */
function serpentine(): Point[] {
  const points: Point[] = [];
  for (let y = 0, leftward = false; y < side; y += 32, leftward = !leftward) {
    points.push(leftward ? { x: side - 1, y } : { x: 0, y }, leftward ? { x: 0, y } : { x: side - 1, y });
  }
  return points;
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
  const plain = () => plainScanlineFill(side, picture, picture, side + 1, 1);
  compareWithPlain(`floodFill, ${name}`, () => floodFill(picture, picture, side, side, 1, 1, 1), plain);
  const fillOp = () =>
    runOp(canvasHistory(picture.slice()), { op: 'fill', layerId: 'ink', x: 1, y: 1, color: '#ff0000' });
  compareWithPlain(`fill op, ${name}`, fillOp, plain);
}

console.log('\nstroke, serpentine over 2048 × 2048 every 32 rows: the stroke alone, then the whole op');
const path = serpentine();
const canvasBounds = { x: 0, y: 0, w: side, h: side };
const wrapBounds = { x: -2 * side - 64, y: -2 * side - 64, w: 5 * side + 128, h: 5 * side + 128 };
const mirrorXY = { ax2: side, by2: side, mirrors: ['x', 'y'] as ('x' | 'y')[] };
const redCell = () => 1;
for (const size of [64, 8]) {
  const plain = () => plainStampLoop(side, path, size);
  const brush: BrushSpec = { kind: 'round', size };
  const paint = (group: ReturnType<typeof symmetryGroup>, wrap: 'both' | null) => () => {
    const bounds = wrap ? wrapBounds : canvasBounds;
    plotOpStroke(new Uint8Array(side * side), side, side, path, brush, 1, null, group, wrap, bounds);
  };
  compareWithPlain(`stroke, round ${size}`, paint(null, null), plain);
  compareWithPlain(`stroke, round ${size}, mirrored x and y`, paint(symmetryGroup(mirrorXY), null), plain);
  compareWithPlain(`stroke, round ${size}, wrap both`, paint(null, 'both'), plain);
  const strokeOp = { op: 'drawStroke', layerId: 'ink', points: path, brush, color: '#ff0000' };
  const stroke = () => runOp(canvasHistory(new Uint8Array(side * side)), strokeOp);
  compareWithPlain(`drawStroke op, round ${size}`, stroke, plain);
}
const colourCells = Array.from({ length: 32 * 32 }, (_, i) => ['#ff0000', '#00ff00', '#0000ff', null][i % 4]);
const colourBrush: BrushSpec = { kind: 'custom', w: 32, h: 32, cells: colourCells, mode: 'colors' };
compareWithPlain(
  'stroke, custom 32 × 32 in its colours',
  () => plotOpStroke(new Uint8Array(side * side), side, side, path, colourBrush, 1, redCell, null, null, canvasBounds),
  () => plainStampLoop(side, path, 32),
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
compareWithPlain('drawText', drawText, plainText);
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
