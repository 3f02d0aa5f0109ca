import { describe, expect, it } from 'vitest';
import type { Point } from '../document/point';
import type { BrushSpec } from './brushDefinition';
import { integerStream, pointPairs, pointRows, pointsInside } from './pointFixtures';
import { plainStrokePixels, randomBrush, randomPath } from './strokeFixtures';
import { linePixels } from './linePixels';
import { strokePixels } from './strokePixels';

const path = (...pairs: [number, number][]): Point[] => pairs.map(([x, y]) => ({ x, y }));
const dot: BrushSpec = { kind: 'round', size: 1 };
const plus: BrushSpec = { kind: 'round', size: 3 };

describe('strokePixels', () => {
  it('stamps a single point, and two identical points, once', () => {
    expect(pointRows(strokePixels(path([4, 4]), plus), { x: 3, y: 3, w: 3, h: 3 })).toEqual(['.#.', '###', '.#.']);
    expect(strokePixels(path([4, 4], [4, 4]), plus)).toEqual(strokePixels(path([4, 4]), plus));
  });

  it('stamps every pixel of the lines between the points, each position once', () => {
    const stroke = strokePixels(path([1, 1], [4, 1], [4, 3]), plus);
    expect(pointRows(stroke, { x: 0, y: 0, w: 6, h: 5 })).toEqual(['.####.', '######', '.#####', '...###', '....#.']);
    expect(new Set(stroke.map((p) => `${p.x},${p.y}`)).size).toBe(stroke.length);
    expect(pointPairs(strokePixels(path([0, 0], [3, 0]), dot))).toEqual([[0, 0], [1, 0], [2, 0], [3, 0]]);
  });

  it('keeps the first place of a pixel painted twice but takes the later stamp’s colour', () => {
    const twoTone: BrushSpec = { kind: 'custom', w: 2, h: 1, cells: ['#ff0000', '#0000ff'], mode: 'colors' };
    // Centre is cell 1: offsets (−1, 0) red and (0, 0) blue.
    expect(strokePixels(path([0, 0], [1, 0]), twoTone)).toEqual([
      { x: -1, y: 0, color: '#ff0000' },
      { x: 0, y: 0, color: '#ff0000' },
      { x: 1, y: 0, color: '#0000ff' },
    ]);
    // Coming back to the first point stamps it last again.
    expect(strokePixels(path([0, 0], [1, 0], [0, 0]), twoTone)).toEqual([
      { x: -1, y: 0, color: '#ff0000' },
      { x: 0, y: 0, color: '#0000ff' },
      { x: 1, y: 0, color: '#0000ff' },
    ]);
  });

  it('strokes nothing with an unresolved pattern brush or no points', () => {
    expect(strokePixels(path([0, 0], [5, 5]), { kind: 'pattern', brushId: 'brush-1' })).toEqual([]);
    expect(strokePixels([], plus)).toEqual([]);
  });

  it('gives, within bounds, exactly the unbounded stroke cut to them', () => {
    const next = integerStream(53);
    const brushes: BrushSpec[] = [dot, plus, { kind: 'square', size: 4 }, { kind: 'round', size: 7 }];
    for (let n = 0; n < 400; n++) {
      const points = Array.from({ length: next(1, 5) }, () => ({ x: next(-20, 20), y: next(-20, 20) }));
      const bounds = { x: next(-8, 8), y: next(-8, 8), w: next(0, 10), h: next(0, 10) };
      const brush = brushes[n % brushes.length];
      expect(strokePixels(points, brush, bounds)).toEqual(pointsInside(strokePixels(points, brush), bounds));
    }
  });

  it('strokes through points 10⁹ pixels off the canvas at once', () => {
    const canvas = { x: 0, y: 0, w: 8, h: 4 };
    const stroke = strokePixels(path([-1e9, 2], [1e9, 2], [1e9, -1e9]), plus, canvas);
    expect(pointRows(stroke, canvas)).toEqual(['........', '########', '########', '########']);
  });

  it('gives exactly the plain stroke, order and colours included, for random paths and brushes', () => {
    const next = integerStream(4099);
    for (let n = 0; n < 1200; n++) {
      // Now and then a path wide enough to cross many of the painter's 64-pixel tiles.
      const reach = n % 4 === 0 ? 150 : 12;
      const points = randomPath(next, { x: -reach, y: -reach, w: 2 * reach + 1, h: 2 * reach + 1 });
      const drawn = randomBrush(next);
      // Large brushes only on short paths, to keep the plain stroke quick.
      const brush = reach > 12 && drawn.kind !== 'custom' ? { ...drawn, size: 1 + (n % 7) } : drawn;
      const plain = plainStrokePixels(points, brush);
      expect({ n, stroke: strokePixels(points, brush) }).toEqual({ n, stroke: plain });
      const [x, y] = [next(-14 - reach, 10), next(-14 - reach, 10)];
      const bounds = { x, y, w: next(0, 16 + reach), h: next(0, 16 + reach) };
      const bounded = strokePixels(points, brush, bounds);
      expect({ n, bounds, stroke: bounded }).toEqual({ n, bounds, stroke: pointsInside(plain, bounds) });
    }
    // The plain stroke keeps every painted pixel in a map: slow on a busy machine, not stuck.
  }, 30_000);

  it('strokes without bounds a thin line spanning seventy thousand pixels each way', () => {
    expect(strokePixels(path([-3, 70_000], [70_000, 4_000]), dot)).toEqual(linePixels(-3, 70_000, 70_000, 4_000));
  });
});
