import { firstVisibleFrame } from './celSpans';
import type { DisplayColumn } from './displayColumns';
import { renderedColumns, renderedRows, type IndexSpan, type Viewport } from './renderedWindow';
import { frameColumnWidth, layerRowHeight } from './timelineGeometry';

/** What the grid builds: the display rows and columns, and the first frame in view where bands anchor. */
export interface GridWindow {
  rows: IndexSpan;
  columns: IndexSpan;
  /** The first visible frame while some cel belongs to a band (its picture and label follow it); else 0. */
  firstVisible: number;
  /** Worked out from a measured view, not the first batch built before the area had a size. */
  measured: boolean;
}

/** The grid's shape as the window is worked out from it. */
export interface GridLayout {
  rowCount: number;
  columns: readonly DisplayColumn[];
  headerHeight: number;
  nameWidth: number;
  /** Whether any cel belongs to a link run, tween span or part band. */
  hasBands: boolean;
}

const noSpan: IndexSpan = { first: 0, last: -1 };

/** Nothing built: the window before the area is first measured, and while the grid is folded away. */
export const unbuiltWindow: GridWindow = { rows: noSpan, columns: noSpan, firstVisible: 0, measured: false };

const sameSpan = (a: IndexSpan, b: IndexSpan) => a.first === b.first && a.last === b.last;
const covers = (outer: IndexSpan, inner: IndexSpan) => inner.last < inner.first || (outer.first <= inner.first && outer.last >= inner.last);

/** Rows and columns that must stay built beyond each side of the view for the built ones to be kept. */
const keptMargin = 1;

/** The rows or columns wholly or partly in view and `keptMargin` more on each side. */
function neededSpan(count: number, start: number, length: number, size: number): IndexSpan {
  if (count === 0) return { first: 0, last: -1 };
  const first = Math.floor(start / size) - keptMargin;
  const last = Math.ceil((start + length) / size) - 1 + keptMargin;
  return { first: Math.max(0, first), last: Math.min(count - 1, last) };
}

/**
 * The window the grid builds for this view. The rows and columns already built are kept while
 * those in view and one more on each side are among them, so a scroll rebuilds the grid once it
 * has nearly used up the margin built on that side rather than at every step; then the window is
 * built around the view again. Answers `current` itself when nothing changed.
 */
export function nextGridWindow(current: GridWindow | null, viewport: Viewport, layout: GridLayout): GridWindow {
  const rowCount = layout.rowCount;
  const columnCount = layout.columns.length;
  const measured = viewport.h > 0 && viewport.w > 0;
  const wantedRows = renderedRows(rowCount, viewport, layout.headerHeight);
  const wantedColumns = renderedColumns(columnCount, viewport, layout.nameWidth);
  const firstVisible = layout.hasBands ? firstVisibleFrame(layout.columns, viewport.left) : 0;
  let rows = wantedRows;
  let columns = wantedColumns;
  if (current?.measured && measured) {
    const shownRows = neededSpan(rowCount, viewport.top - layout.headerHeight, viewport.h, layerRowHeight);
    const shownColumns = neededSpan(columnCount, viewport.left - layout.nameWidth, viewport.w, frameColumnWidth);
    if (current.rows.last < rowCount && covers(current.rows, shownRows)) rows = current.rows;
    if (current.columns.last < columnCount && covers(current.columns, shownColumns)) columns = current.columns;
  }
  if (!current || current.measured !== measured || current.firstVisible !== firstVisible) return { rows, columns, firstVisible, measured };
  if (sameSpan(rows, current.rows) && sameSpan(columns, current.columns)) return current;
  return { rows, columns, firstVisible, measured };
}

/**
 * The window cut to the grid's present size: a render that follows an edit which took rows or
 * columns away runs before the window is worked out again, and must not reach past them.
 */
export function windowWithin(gridWindow: GridWindow, rowCount: number, columnCount: number): GridWindow {
  const { rows, columns } = gridWindow;
  if (rows.last < rowCount && columns.last < columnCount) return gridWindow;
  return {
    ...gridWindow,
    rows: { first: rows.first, last: Math.min(rows.last, rowCount - 1) },
    columns: { first: columns.first, last: Math.min(columns.last, columnCount - 1) },
  };
}
