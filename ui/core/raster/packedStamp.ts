import type { Rect } from '../document/rect';
import type { StampOffset } from './brushStamp';

/**
 * A brush stamp in the form the stroke painters loop over: the offsets'
 * columns in stamp order, each with the index of its colour in `colours`
 * (−1 for none), the stamp's extent, its offsets grouped into pieces of rows,
 * and its pixels as runs along its rows.
 */
export interface PackedStamp {
  count: number;
  dx: Int32Array;
  colour: Int32Array;
  /** The distinct colours of the offsets, in the order the stamp first gives them. */
  colours: readonly string[];
  minX: number;
  maxX: number;
  minY: number;
  maxY: number;
  /**
   * Row piece r is the offsets rowFirst[r] up to rowEnd[r] (excluded), all in
   * row rowY[r], left to right: the stamp order cut where it leaves a row or
   * steps back.
   */
  rowCount: number;
  rowY: Int32Array;
  rowFirst: Int32Array;
  rowEnd: Int32Array;
  /** Run k covers the offsets runFrom[k]..runTo[k] of row runY[k]. */
  runCount: number;
  runY: Int32Array;
  runFrom: Int32Array;
  runTo: Int32Array;
}

// Round and square stamps are shared for the life of the process, so their packed forms are kept with them.
const packed = new WeakMap<readonly StampOffset[], PackedStamp>();

/** The maximal runs of horizontally adjacent offsets, row by row. */
function stampRuns(dx: Int32Array, dy: Int32Array): { runY: Int32Array; runFrom: Int32Array; runTo: Int32Array } {
  const order = Array.from(dx, (_, k) => k).sort((a, b) => dy[a] - dy[b] || dx[a] - dx[b]);
  const runY: number[] = [];
  const runFrom: number[] = [];
  const runTo: number[] = [];
  for (const k of order) {
    const last = runY.length - 1;
    if (last >= 0 && runY[last] === dy[k] && runTo[last] + 1 >= dx[k]) {
      runTo[last] = Math.max(runTo[last], dx[k]);
      continue;
    }
    runY.push(dy[k]);
    runFrom.push(dx[k]);
    runTo.push(dx[k]);
  }
  return { runY: Int32Array.from(runY), runFrom: Int32Array.from(runFrom), runTo: Int32Array.from(runTo) };
}

/** The stamp order cut into pieces that each run left to right along one row. */
function stampRows(dx: Int32Array, dy: Int32Array): { rowY: Int32Array; rowFirst: Int32Array; rowEnd: Int32Array } {
  const rowY: number[] = [];
  const rowFirst: number[] = [];
  for (let k = 0; k < dx.length; k++) {
    if (k === 0 || dy[k] !== dy[k - 1] || dx[k] <= dx[k - 1]) {
      rowY.push(dy[k]);
      rowFirst.push(k);
    }
  }
  const rowEnd = [...rowFirst.slice(1), dx.length];
  return { rowY: Int32Array.from(rowY), rowFirst: Int32Array.from(rowFirst), rowEnd: Int32Array.from(rowEnd) };
}

/** The packed form of a stamp, made once for each stamp object. */
export function packStamp(stamp: readonly StampOffset[]): PackedStamp {
  const known = packed.get(stamp);
  if (known) return known;
  const count = stamp.length;
  const dx = Int32Array.from(stamp, (offset) => offset.x);
  const dy = Int32Array.from(stamp, (offset) => offset.y);
  const colourIndex = new Map<string, number>();
  const colour = Int32Array.from(stamp, (offset) => {
    if (offset.color === undefined) return -1;
    if (!colourIndex.has(offset.color)) colourIndex.set(offset.color, colourIndex.size);
    return colourIndex.get(offset.color) as number;
  });
  const { rowY, rowFirst, rowEnd } = stampRows(dx, dy);
  const { runY, runFrom, runTo } = stampRuns(dx, dy);
  const result: PackedStamp = {
    count,
    dx,
    colour,
    colours: [...colourIndex.keys()],
    minX: count === 0 ? 0 : Math.min(...dx),
    maxX: count === 0 ? 0 : Math.max(...dx),
    minY: count === 0 ? 0 : Math.min(...dy),
    maxY: count === 0 ? 0 : Math.max(...dy),
    rowCount: rowY.length,
    rowY,
    rowFirst,
    rowEnd,
    runCount: runY.length,
    runY,
    runFrom,
    runTo,
  };
  packed.set(stamp, result);
  return result;
}

/** The stamp points whose stamp can reach the bounds: the bounds grown by the stamp's extent. */
export function stampReach(stamp: PackedStamp, bounds: Rect): Rect {
  return {
    x: bounds.x - stamp.maxX,
    y: bounds.y - stamp.maxY,
    w: bounds.w + stamp.maxX - stamp.minX,
    h: bounds.h + stamp.maxY - stamp.minY,
  };
}
