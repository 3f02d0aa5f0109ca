import { describe, expect, it } from 'vitest';
import { PixelRunsBuilder, runsOfAscendingIndices, type PixelRuns } from './pixelRuns';

function runsOf(set: PixelRuns): [number, number][] {
  const runs: [number, number][] = [];
  set.forEachRun((start, length) => runs.push([start, length]));
  return runs;
}

function built(runs: readonly [number, number][]): PixelRuns {
  const builder = new PixelRunsBuilder();
  for (const [start, length] of runs) builder.add(start, length);
  return builder.build();
}

const checkerboard = Array.from({ length: 500 }, (_, k): [number, number] => [100 + 2 * k, 1]);
const scattered = Array.from({ length: 40 }, (_, k): [number, number] => [k * 5000 + 17, 3 + (k % 5)]);
const longAndShort: [number, number][] = [[0, 70_000], ...Array.from({ length: 30 }, (_, k): [number, number] => [70_001 + 2 * k, 1])];

describe('PixelRunsBuilder', () => {
  it.each([
    ['no run', [], 0],
    ['one run of a whole 4096² canvas', [[0, 4096 * 4096]], 16],
    ['a few runs', [[3, 2], [9, 1], [4000, 70]], 64],
    ['a dithered stretch (one-pixel runs)', checkerboard, 126],
    ['runs far apart', scattered, 4 * scattered.length],
    ['a long run among short ones', longAndShort, 80],
  ] as [string, [number, number][], number][])('gives back %s and packs it in few bytes', (_, runs, most) => {
    const set = built(runs);
    expect(runsOf(set)).toEqual(runs);
    expect(set.count).toBe(runs.reduce((sum, [, length]) => sum + length, 0));
    expect(set.byteLength).toBeLessThanOrEqual(most);
  });

  it('joins runs that touch, and builders in a row share nothing', () => {
    const first = new PixelRunsBuilder();
    first.add(5, 3);
    first.add(8, 2);
    first.add(11, 1);
    const second = new PixelRunsBuilder();
    second.add(0, 1);
    expect(runsOf(second.build())).toEqual([[0, 1]]);
    expect(runsOf(first.build())).toEqual([[5, 5], [11, 1]]);
  });
});

describe('runsOfAscendingIndices', () => {
  it('makes runs of neighbouring indices', () => {
    expect(runsOf(runsOfAscendingIndices([0, 1, 2, 7, 9, 10]))).toEqual([[0, 3], [7, 1], [9, 2]]);
    expect(runsOfAscendingIndices([]).count).toBe(0);
  });
});
