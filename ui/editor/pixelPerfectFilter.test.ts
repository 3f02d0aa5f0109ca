import { describe, expect, it } from 'vitest';
import type { Point } from '../core/document/point';
import { PixelPerfectFilter } from './pixelPerfectFilter';

/** The points the filter lets through for the line, the held-back one last. */
function filtered(line: [number, number][]): [number, number][] {
  const filter = new PixelPerfectFilter();
  const released: (Point | null)[] = line.map(([x, y]) => filter.feed({ x, y }));
  released.push(filter.flush());
  return released.filter((point) => point !== null).map(({ x, y }) => [x, y]);
}

describe('PixelPerfectFilter', () => {
  it.each<[string, [number, number][], [number, number][]]>([
    ['a single point', [[3, 3]], [[3, 3]]],
    [
      'a staircase loses its corners',
      [
        [0, 0],
        [1, 0],
        [1, 1],
        [2, 1],
        [2, 2],
      ],
      [
        [0, 0],
        [1, 1],
        [2, 2],
      ],
    ],
    [
      'a straight run keeps every pixel',
      [
        [0, 0],
        [1, 0],
        [2, 0],
        [3, 0],
      ],
      [
        [0, 0],
        [1, 0],
        [2, 0],
        [3, 0],
      ],
    ],
    [
      'a repeated point counts once',
      [
        [0, 0],
        [0, 0],
        [1, 0],
        [1, 0],
        [2, 0],
      ],
      [
        [0, 0],
        [1, 0],
        [2, 0],
      ],
    ],
    [
      'a diagonal step followed by a straight one keeps every pixel',
      [
        [0, 0],
        [1, 1],
        [2, 1],
      ],
      [
        [0, 0],
        [1, 1],
        [2, 1],
      ],
    ],
  ])('%s', (_case, line, kept) => {
    expect(filtered(line)).toEqual(kept);
  });

  it('lets nothing more through on a second flush', () => {
    const filter = new PixelPerfectFilter();
    filter.feed({ x: 0, y: 0 });
    filter.feed({ x: 1, y: 0 });
    expect(filter.flush()).toEqual({ x: 1, y: 0 });
    expect(filter.flush()).toBeNull();
  });
});
