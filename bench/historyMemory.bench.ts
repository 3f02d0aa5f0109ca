/*
 * What the undo history keeps. On a 2048 × 2048 picture (a cel of 4 MiB),
 * each edit runs through `applyOpsTransaction` as an agent's would; the
 * bytes its step keeps (`History.retainedBytes`) are printed beside the bytes
 * of the pixels it changed (one a pixel), the reference, with their ratio
 * (target: at most 2). Edits of one value (fills, erases) should keep next to
 * nothing. First, 110 fills of the whole cel in turn, as an agent's loop did:
 * how much the process's array buffers grew, beside one cel.
 * Run with `make bench NAME=historyMemory`; never part of the test run.
 */
import { setFlagsFromString } from 'node:v8';
import { runInNewContext } from 'node:vm';
import { celKey } from '../ui/core/document/cel';
import { cel, fixtureDocument, layer } from '../ui/core/document/documentFixtures';
import { History } from '../ui/core/document/history';
import { applyOpsTransaction } from '../ui/core/ops/applyOpsTransaction';
import type { Op } from '../ui/core/ops/op';

setFlagsFromString('--expose-gc');
const collectGarbage = runInNewContext('gc') as () => void;

const side = 2048;
const colors = [0, 0xff0000ff, 0x00ff00ff, 0x0000ffff, 0xffff00ff];

/** A picture of stripes in four colours, with an empty band across the middle. */
function artPixels(): Uint8Array {
  const pixels = new Uint8Array(side * side);
  for (let y = 0; y < side; y++) {
    if (Math.abs(y - side / 2) < 64) continue;
    for (let x = 0; x < side; x++) pixels[y * side + x] = 1 + ((x >> 3) + (y >> 5)) % 4;
  }
  return pixels;
}

function historyOn(pixels: Uint8Array): History {
  return new History(
    fixtureDocument({
      width: side,
      height: side,
      palette: { colors: colors.slice() },
      layers: [layer('ink')],
      cels: new Map([[celKey('ink', 'f1'), cel('ink', 'f1', pixels)]]),
    }),
  );
}

const diagonal = Array.from({ length: 33 }, (_, k) => ({ x: k * 64, y: k * 64 }));
const cases: [string, () => Uint8Array, Op][] = [
  ['fill of the empty cel', () => new Uint8Array(side * side), { op: 'fill', layerId: 'ink', x: 0, y: 0, color: '#ff0000' }],
  ['fill of the empty band', artPixels, { op: 'fill', layerId: 'ink', x: 0, y: side / 2, color: '#ff0000' }],
  ['dithered fill of the empty cel', () => new Uint8Array(side * side), {
    op: 'fill', layerId: 'ink', x: 0, y: 0, color: '#ff0000', dither: { bg: 'transparent' },
  }],
  ['clear of the picture', artPixels, { op: 'clearLayer', layerId: 'ink' }],
  ['round-8 stroke across the picture', artPixels, {
    op: 'drawStroke', layerId: 'ink', points: diagonal, brush: { kind: 'round', size: 8 }, color: '#ffff00',
  }],
  ['1-pixel line across the picture', artPixels, { op: 'drawShape', layerId: 'ink', shape: 'line', x0: 0, y0: 5, x1: side - 1, y1: side - 7, color: '#ffff00' }],
  ['gradient over the picture', artPixels, {
    op: 'drawGradient', layerId: 'ink', shape: 'linear', from: { x: 0, y: 0 }, to: { x: side, y: side },
    source: { kind: 'colors', fg: '#ff0000', bg: '#0000ff' },
  }],
  ['move of the picture by (5, 3)', artPixels, { op: 'translatePixels', layerId: 'ink', dx: 5, dy: 3 }],
];

const mib = (bytes: number) => `${(bytes / 2 ** 20).toFixed(3).padStart(9)} MiB`;

/** The array buffers the process holds after full collections. */
function arrayBufferBytes(): number {
  // Buffers are let go by the collection after the one that finds them unreachable.
  for (let i = 0; i < 3; i++) collectGarbage();
  return process.memoryUsage().arrayBuffers;
}

const loop = historyOn(new Uint8Array(side * side));
const before = arrayBufferBytes();
for (let i = 0; i < 110; i++) {
  const fill = { op: 'fill', layerId: 'ink', x: 0, y: 0, color: i % 2 === 0 ? '#ff0000' : '#00ff00' };
  if (!applyOpsTransaction(loop, [fill]).ok) throw new Error('a fill failed');
}
const grown = arrayBufferBytes() - before;
console.log(
  `110 fills of the whole cel: array buffers grew ${mib(grown)}, the history keeps ${mib(loop.retainedBytes)}` +
    `   one cel ${mib(side * side)}   ×${(grown / (side * side)).toFixed(2)} of one cel`,
);

console.log(`\nbytes an undo step keeps, ${side} × ${side} picture; reference: the changed pixels, one byte each`);
for (const [name, pixels, op] of cases) {
  const history = historyOn(pixels());
  const result = applyOpsTransaction(history, [op]);
  if (!result.ok) throw new Error(`${name}: ${result.error}`);
  const changed = result.results.reduce((sum, entry) => sum + ((entry as { changed?: number }).changed ?? 0), 0);
  const kept = history.retainedBytes;
  history.undo();
  const keptUndone = history.retainedBytes;
  const worst = Math.max(kept, keptUndone);
  console.log(
    `${name.padEnd(36)} step ${mib(kept)}  undone ${mib(keptUndone)}   changed ${mib(changed)}   ×${(worst / changed).toFixed(3)}`,
  );
}
console.log('  target: at most ×2');
