import { describe, expect, it } from 'vitest';
import { ellipsePixels } from './ellipsePixels';
import { pointPairs, pointRows } from './pointFixtures';
import { tracedEllipsePixels } from './tracedEllipsePixels';

const area = (w: number, h: number) => ({ x: 0, y: 0, w, h });

describe('ellipsePixels', () => {
  it.each([
    ['3×3: a diamond, a plus when filled', [2, 2], ['.#.', '#.#', '.#.'], ['.#.', '###', '.#.']],
    ['5×3: a flat ring', [4, 2], ['.###.', '#...#', '.###.'], ['.###.', '#####', '.###.']],
    ['2×2: all four', [1, 1], ['##', '##'], ['##', '##']],
  ])('draws the ellipse of the %s box', (_, [x1, y1], outline, filled) => {
    expect(pointRows(ellipsePixels(0, 0, x1, y1, false), area(x1 + 1, y1 + 1))).toEqual(outline);
    expect(pointRows(ellipsePixels(x1, y1, 0, 0, true), area(x1 + 1, y1 + 1))).toEqual(filled);
  });

  it('lists each outline pixel once and fills rows in the order the outline reaches them', () => {
    const outline = ellipsePixels(0, 0, 4, 3, false);
    expect(new Set(outline.map((p) => `${p.x},${p.y}`)).size).toBe(outline.length);
    expect(pointPairs(ellipsePixels(0, 0, 4, 3, true)).map(([, y]) => y)).toEqual([
      2, 2, 2, 2, 2, 1, 1, 1, 1, 1, 3, 3, 3, 0, 0, 0,
    ]);
  });

  it('draws a box one pixel thin as the filled box, also as an outline', () => {
    expect(pointPairs(ellipsePixels(2, 0, 2, 3, false))).toEqual([[2, 0], [2, 1], [2, 2], [2, 3]]);
    expect(pointPairs(ellipsePixels(0, 5, 2, 5, false))).toEqual([[0, 5], [1, 5], [2, 5]]);
  });

  it('closes a very thin ellipse with tips that reach the ends of its box', () => {
    expect(pointRows(ellipsePixels(0, 0, 2, 9, false), area(3, 10))).toEqual([
      '.#.', '.#.', '#.#', '#.#', '#.#', '#.#', '#.#', '#.#', '.#.', '.#.',
    ]);
  });

  it('draws a box too large for plain doubles the same way as the plain algorithm would', () => {
    // 80 000 is past the plain path's limit but still exact in doubles, so both can be compared.
    const box = { left: -3, top: -7, right: 79_997, bottom: 59_993 };
    for (const view of [
      { x: -3, y: 29_900, w: 40, h: 200 },
      { x: 39_950, y: -7, w: 100, h: 30 },
      { x: 68_000, y: 51_000, w: 600, h: 400 },
    ]) {
      const visible = { left: view.x, top: view.y, right: view.x + view.w - 1, bottom: view.y + view.h - 1 };
      for (const filled of [false, true]) {
        const expected = tracedEllipsePixels(box, visible, filled);
        expect(expected.length).toBeGreaterThan(0);
        expect(ellipsePixels(box.left, box.top, box.right, box.bottom, filled, view)).toEqual(expected);
      }
    }
  });

  it('draws an ellipse of a 10⁹ box at once, only where the bounds reach, mirrored like the box', () => {
    const [size, view] = [1e9, { x: 0, y: 5e8 - 30_000, w: 4, h: 60_000 }];
    const left = ellipsePixels(0, 0, size, size, false, view);
    const right = ellipsePixels(0, 0, size, size, false, { ...view, x: size - 3 });
    expect(left.length).toBeGreaterThan(0);
    expect(left.every((p) => p.x >= 0 && p.x < 4 && p.y >= view.y && p.y < view.y + view.h)).toBe(true);
    expect(right.map((p) => `${size - p.x},${p.y}`).sort()).toEqual(left.map((p) => `${p.x},${p.y}`).sort());
    const filledRow = ellipsePixels(0, 0, size, size, true, { x: 0, y: 5e8, w: 16, h: 1 });
    expect(pointPairs(filledRow)).toEqual(Array.from({ length: 16 }, (_, x) => [x, 5e8]));
  });

  it('gives nothing for corners that are not integers', () => {
    expect(ellipsePixels(0, 0, 4.5, 4, true)).toEqual([]);
  });
});
