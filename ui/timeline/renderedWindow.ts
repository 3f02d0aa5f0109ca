import { frameColumnWidth, layerRowHeight, overscan } from './timelineGeometry';

/** The scroll area's visible rectangle in grid pixels. */
export interface Viewport {
  top: number;
  h: number;
  left: number;
  w: number;
}

/** An inclusive run of indices; empty when `last` < `first`. */
export interface IndexSpan {
  first: number;
  last: number;
}

/** Rows and columns built before the area could be measured. */
const unmeasuredRows = 40;
const unmeasuredColumns = 60;

function spanInView(count: number, start: number, end: number, size: number, unmeasured: number, measured: boolean): IndexSpan {
  if (count === 0) return { first: 0, last: -1 };
  if (!measured) return { first: 0, last: Math.min(count, unmeasured) - 1 };
  const first = Math.max(0, Math.floor(start / size) - overscan);
  const last = Math.min(count - 1, Math.ceil(end / size) + overscan);
  return { first, last };
}

/** The display rows the grid builds: those in view and four more on each side. */
export function renderedRows(rowCount: number, viewport: Viewport, headerHeight: number): IndexSpan {
  const top = viewport.top - headerHeight;
  return spanInView(rowCount, top, top + viewport.h, layerRowHeight, unmeasuredRows, viewport.h > 0);
}

/** The display columns the grid builds: those in view and four more on each side. */
export function renderedColumns(columnCount: number, viewport: Viewport, nameWidth: number): IndexSpan {
  const left = viewport.left - nameWidth;
  return spanInView(columnCount, left, left + viewport.w, frameColumnWidth, unmeasuredColumns, viewport.w > 0);
}
