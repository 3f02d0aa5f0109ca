/*
 * How fast a photo's colours are reduced to a palette: median cut of one million distinct colours
 * (weighted by made-up pixel counts) to 255, beside a plain reference in the same process: one
 * native numeric sort of the same colours, the least work any median cut over them must do.
 * Prints milliseconds and the ratio.
 * Run with `make bench NAME=medianCut`; never part of the test run.
 */
import { medianCut } from '../ui/io/medianCut';

const colorCount = 1_000_000;

/** Distinct opaque colours from a seeded generator, and a pixel count for each. */
function photoColors(): { colors: number[]; counts: Map<number, number> } {
  const seen = new Set<number>();
  let state = 12345;
  while (seen.size < colorCount) {
    state = (Math.imul(state, 1103515245) + 12345) >>> 0;
    seen.add((state | 255) >>> 0);
  }
  const colors = [...seen];
  return { colors, counts: new Map(colors.map((color, i) => [color, 1 + (i % 17)])) };
}

function timed<T>(work: () => T): { ms: number; result: T } {
  const start = performance.now();
  const result = work();
  return { ms: performance.now() - start, result };
}

const { colors, counts } = photoColors();
// Warm-up on a tenth of the colours, so that the measured run finds the code compiled.
medianCut(colors.slice(0, colorCount / 10), counts, 255);
const cut = timed(() => medianCut(colors, counts, 255));
const reference = timed(() => Uint32Array.from(colors).sort());
console.log(`median cut of ${colorCount} colours to ${cut.result.palette.length}: ${cut.ms.toFixed(0)} ms`);
console.log(`reference, one native sort of them: ${reference.ms.toFixed(0)} ms`);
console.log(`ratio: ${(cut.ms / reference.ms).toFixed(1)}`);
