import { describe, expect, it } from 'vitest';
import type { DisplayColumn } from './displayColumns';
import { nextGridWindow, unbuiltWindow, windowWithin, type GridLayout } from './gridWindow';

const frameColumns = (count: number): DisplayColumn[] => Array.from({ length: count }, (_, fi) => ({ kind: 'frame' as const, fi }));
/** 200 layers × 1000 frames, header 34 px, names 186 px. */
const layout: GridLayout = { rowCount: 200, columns: frameColumns(1000), headerHeight: 34, nameWidth: 186, hasBands: false };
/** The view with row `row` and column `column` at its top left: 5 rows and 20 columns in view. */
const viewAt = (row: number, column: number) => ({ top: 34 + 38 * row, h: 190, left: 186 + 40 * column, w: 800 });

describe('the grid window', () => {
  it('builds the rows and columns in view and four more each side once the area has a size', () => {
    expect(nextGridWindow(unbuiltWindow, viewAt(100, 500), layout)).toEqual({
      rows: { first: 96, last: 109 },
      columns: { first: 496, last: 524 },
      firstVisible: 0,
      measured: true,
    });
  });

  it('keeps what is built while the view and one more row and column each side stay inside it', () => {
    const built = nextGridWindow(unbuiltWindow, viewAt(100, 500), layout);
    // [row, column] of the view's top left → whether the built window is kept.
    const cases: [number, number, boolean][] = [
      [100, 504, true],
      [100, 497, true],
      [104, 500, true],
      [97, 500, true],
      [100, 505, false],
      [100, 496, false],
      [105, 500, false],
      [96, 500, false],
      [10, 20, false],
    ];
    for (const [row, column, kept] of cases) {
      const next = nextGridWindow(built, viewAt(row, column), layout);
      expect(next === built, `${row}, ${column}`).toBe(kept);
      if (!kept) expect(next).toEqual(nextGridWindow(unbuiltWindow, viewAt(row, column), layout));
    }
  });

  it('moves only the axis the view left on', () => {
    const built = nextGridWindow(unbuiltWindow, viewAt(100, 500), layout);
    const next = nextGridWindow(built, viewAt(100, 510), layout);
    expect(next.rows).toBe(built.rows);
    expect(next.columns).toEqual({ first: 506, last: 534 });
  });

  it('builds again when the grid shrank under what is built', () => {
    const built = nextGridWindow(unbuiltWindow, viewAt(0, 0), layout);
    const fewer = { ...layout, rowCount: 3, columns: frameColumns(10) };
    expect(nextGridWindow(built, viewAt(0, 0), fewer)).toEqual({ rows: { first: 0, last: 2 }, columns: { first: 0, last: 9 }, firstVisible: 0, measured: true });
  });

  it('is cut to a grid that lost rows or columns before the window is worked out again', () => {
    const built = nextGridWindow(unbuiltWindow, viewAt(100, 500), layout);
    expect(windowWithin(built, 200, 1000)).toBe(built);
    expect(windowWithin(built, 100, 510)).toEqual({ ...built, rows: { first: 96, last: 99 }, columns: { first: 496, last: 509 } });
    // Nothing left in view on either axis: empty spans.
    const cut = windowWithin(built, 50, 400);
    expect([cut.rows.last < cut.rows.first, cut.columns.last < cut.columns.first]).toEqual([true, true]);
  });

  it('follows the first visible frame at every column only while cels have bands', () => {
    const banded = { ...layout, hasBands: true };
    const built = nextGridWindow(unbuiltWindow, viewAt(100, 500), banded);
    // The frames under the name column are not visible: the first one past it is.
    expect(built.firstVisible).toBe(504);
    const next = nextGridWindow(built, viewAt(100, 501), banded);
    expect(next.firstVisible).toBe(505);
    expect(next.columns).toBe(built.columns);
    const plain = nextGridWindow(unbuiltWindow, viewAt(100, 500), layout);
    expect(nextGridWindow(plain, viewAt(100, 501), layout)).toBe(plain);
  });

  it('builds a first batch for an area without a size, and replaces it once the area is measured', () => {
    const sizeless = nextGridWindow(unbuiltWindow, { top: 0, h: 0, left: 0, w: 0 }, layout);
    expect(sizeless).toEqual({ rows: { first: 0, last: 39 }, columns: { first: 0, last: 59 }, firstVisible: 0, measured: false });
    expect(nextGridWindow(sizeless, viewAt(0, 0), layout)).toEqual({ rows: { first: 0, last: 9 }, columns: { first: 0, last: 24 }, firstVisible: 0, measured: true });
  });
});
