import { describe, expect, it } from 'vitest';
import { isoEllipse, isoEllipseHalfWidths, isoEllipseSpan } from './isoEllipse';

describe('isoEllipseHalfWidths', () => {
  it.each([
    [8, 2, [3, 4]],
    [12, 2, [3, 5, 6]],
    [16, 2, [4, 6, 7, 8]],
    [12, 3, [4, 6]],
    [4, 2, [2]],
    [8, 1, [2, 3, 4, 4]],
  ])('gives dia %i at run %i the half-widths %j', (dia, rw, widths) => {
    expect(isoEllipseHalfWidths(dia, rw)).toEqual(widths);
  });

  it('steps out by at least one pixel a row and never by more than the row above, ending full', () => {
    for (const rw of [1, 2, 3]) {
      for (let dia = 2 * rw; dia <= 96; dia += 2 * rw) {
        const widths = isoEllipseHalfWidths(dia, rw);
        expect(widths).toHaveLength(dia / rw / 2);
        expect(widths.at(-1)).toBe(dia / 2);
        const steps = widths.map((width, i) => width - (i === 0 ? 0 : widths[i - 1]));
        const stepped = steps.filter((step) => step > 0);
        expect(steps.slice(0, stepped.length)).toEqual(stepped);
        for (let i = 1; i < stepped.length; i++) expect(stepped[i]).toBeLessThanOrEqual(stepped[i - 1]);
      }
    }
  });
});

describe('isoEllipse', () => {
  it('spans rows 1..6, 0..7, 0..7, 1..6 for dia 8 at 2:1 with the full rows in the middle', () => {
    const ellipse = isoEllipse(8, 2);
    expect([0, 1, 2, 3].map((r) => isoEllipseSpan(ellipse, r))).toEqual([
      [1, 6],
      [0, 7],
      [0, 7],
      [1, 6],
    ]);
    expect(ellipse).toMatchObject({ rows: 4, first: 1, last: 2 });
  });

  it('has its first and last full rows where the half-width first reaches half', () => {
    expect(isoEllipse(8, 1)).toMatchObject({ first: 2, last: 5 });
    expect(isoEllipse(16, 2)).toMatchObject({ first: 3, last: 4 });
  });
});
