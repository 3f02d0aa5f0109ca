/*
 * How flattening and describing grow with the layer count: the same mix of
 * groups, clipped, hidden and outlined layers and placed parts at 1,000 and
 * at 8,000 layers. Prints milliseconds of processor time per call and the
 * growth from 1,000 to 8,000 layers (8 is linear, 64 would be quadratic),
 * beside a plain loop that reads every layer and its cel once, and the ratio
 * to it. Run with `make bench NAME=layerCount`; never part of the test run.
 */
import { celKey } from '../ui/core/document/cel';
import type { Document } from '../ui/core/document/document';
import { describeDocument } from '../ui/core/ops/describe/describeDocument';
import { flattenFrameView } from '../ui/core/raster/blendFrame';
import { flattenFrameIndices } from '../ui/core/raster/flattenFrameIndices';
import { manyLayerDocument } from '../ui/core/raster/layerCountFixtures';
import { median, runsPerSecond } from './runsPerSecond';

const layerCounts = [1000, 8000] as const;
const minimumMs = 300;
const repetitions = 5;

/** The least work a pass over the layers can do: each layer's visibility and its cel's first pixel. */
function plainLayerPass(document: Document): number {
  let sum = 0;
  for (const layer of document.layers) {
    const pixels = document.cels.get(celKey(layer.id, 'f1'))?.pixels;
    if (layer.visible && pixels) sum += pixels[0];
  }
  return sum;
}

const ways: readonly [string, (document: Document) => unknown][] = [
  ['flatten view', (document) => flattenFrameView(document, 'f1')],
  ['flatten indices', (document) => flattenFrameIndices(document, 'f1')],
  ['describe', (document) => describeDocument(document)],
  ['plain layer pass', plainLayerPass],
];

/** Milliseconds of processor time per call: the median of the repetitions, after a warm-up. */
function msPerCall(run: () => unknown): number {
  runsPerSecond(run, minimumMs);
  return median(Array.from({ length: repetitions }, () => 1000 / runsPerSecond(run, minimumMs)));
}

const documents = layerCounts.map((count) => manyLayerDocument(count));
const times = new Map(ways.map(([name, run]) => [name, documents.map((document) => msPerCall(() => run(document)))]));
const plain = times.get('plain layer pass')!;

const row = (cells: string[]) => cells.map((cell, i) => cell.padStart(i === 0 ? 18 : 12)).join('  ');
console.log('Milliseconds of processor time per call (4 x 4 canvas, two frames, one placed part).');
console.log(row(['', ...layerCounts.map((count) => `${count} layers`), 'growth', ...layerCounts.map((count) => `vs plain ${count}`)]));
for (const [name, [small, large]] of times) {
  console.log(
    row([
      name,
      small.toFixed(3),
      large.toFixed(3),
      `${(large / small).toFixed(1)}x`,
      `${(small / plain[0]).toFixed(0)}x`,
      `${(large / plain[1]).toFixed(0)}x`,
    ]),
  );
}
