import { describe, expect, it } from 'vitest';
import type { Rect } from '../document/rect';
import { isoEllipse, isoEllipseSpan, type IsoEllipse } from './isoEllipse';
import { pushIsoEllipseOutline } from './isoEllipseOutline';
import type { IsoPixel } from './isoPixel';

/** The rim pixel by pixel: an end of its span, in the first or last row, or not covered above or below. */
function onRim(ellipse: IsoEllipse, r: number, c: number): boolean {
  const [left, right] = isoEllipseSpan(ellipse, r);
  if (c < left || c > right) return false;
  if (c === left || c === right || r === 0 || r === ellipse.rows - 1) return true;
  const [aboveLeft, aboveRight] = isoEllipseSpan(ellipse, r - 1);
  const [belowLeft, belowRight] = isoEllipseSpan(ellipse, r + 1);
  return c < aboveLeft || c > aboveRight || c < belowLeft || c > belowRight;
}

function rimByPixel(ellipse: IsoEllipse, left: number, top: number, fromRow: number): IsoPixel[] {
  const pixels: IsoPixel[] = [];
  for (let r = fromRow; r < ellipse.rows; r++) {
    for (let c = 0; c < ellipse.dia; c++) if (onRim(ellipse, r, c)) pixels.push({ x: left + c, y: top + r, face: 'line' });
  }
  return pixels;
}

function rim(ellipse: IsoEllipse, left: number, top: number, fromRow: number, bounds?: Rect): IsoPixel[] {
  const pixels: IsoPixel[] = [];
  pushIsoEllipseOutline(pixels, ellipse, left, top, fromRow, bounds);
  return pixels;
}

describe('pushIsoEllipseOutline', () => {
  it('draws the rim of dia 16 at 2:1', () => {
    const ellipse = isoEllipse(16, 2);
    const grid = new Set(rim(ellipse, 0, 0, 0).map(({ x, y }) => `${x},${y}`));
    const picture = Array.from({ length: 8 }, (_, y) =>
      Array.from({ length: 16 }, (_, x) => (grid.has(`${x},${y}`) ? '#' : '.')).join(''),
    );
    expect(picture).toEqual([
      '....########....',
      '..##........##..',
      '.#............#.',
      '#..............#',
      '#..............#',
      '.#............#.',
      '..##........##..',
      '....########....',
    ]);
  });

  it('gives every rim pixel once, row by row and left to right, from any row and within any bounds', () => {
    const boxes: Rect[] = [
      { x: 0, y: 0, w: 6, h: 6 },
      { x: 3, y: -2, w: 2, h: 40 },
      { x: -5, y: 4, w: 60, h: 1 },
    ];
    for (const rw of [1, 2, 3]) {
      for (let dia = 2 * rw; dia <= 40; dia += 2 * rw) {
        const ellipse = isoEllipse(dia, rw);
        for (const fromRow of [0, ellipse.first]) {
          const whole = rimByPixel(ellipse, -2, 1, fromRow);
          expect(rim(ellipse, -2, 1, fromRow)).toEqual(whole);
          for (const b of boxes) {
            const inside = whole.filter(({ x, y }) => x >= b.x && x < b.x + b.w && y >= b.y && y < b.y + b.h);
            expect(rim(ellipse, -2, 1, fromRow, b)).toEqual(inside);
          }
        }
      }
    }
  });
});
