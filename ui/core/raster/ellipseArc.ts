import { bigMax, bigMin } from './bigIntArithmetic';
import { firstTrue } from './firstTrue';

/**
 * A point of the traced quarter arc: `column` steps from the box's left edge
 * toward the centre and `row` steps from the middle row outward. Each such
 * position stands for four outline pixels, one per quadrant.
 */
export interface ArcPosition {
  column: bigint;
  row: bigint;
}

/** Merging two probes of the arc normally takes a handful of runs; past this the start moves back. */
const mergeMoveLimit = 256;

export function samePosition(p: ArcPosition, q: ArcPosition): boolean {
  return p.column === q.column && p.row === q.row;
}

/** Whether p comes before q along the arc: both coordinates only grow along it. */
function precedes(p: ArcPosition, q: ArcPosition): boolean {
  return p.column < q.column || (p.column === q.column && p.row < q.row);
}

/** Whether p lies on the straight run from `from` to `to` (a row, a column or one diagonal step). */
function onRun(p: ArcPosition, from: ArcPosition, to: ArcPosition): boolean {
  if (from.row === to.row) return p.row === from.row && p.column >= from.column && p.column <= to.column;
  if (from.column === to.column) return p.column === from.column && p.row >= from.row && p.row <= to.row;
  return samePosition(p, from) || samePosition(p, to);
}

/**
 * The quarter arc that the integer ellipse algorithm walks for a box of
 * width a + 1 and height b + 1 (a, b ≥ 1), in exact integers of any size.
 *
 * The algorithm's error terms depend only on the position it has reached:
 * its running error at (column, row) is level(column + 1, row + 1), where
 * level(i, k) = b²(2i − a)² + a²(2k + b mod 2)² − a²b² is the ellipse's own
 * equation, negative inside. So its decisions can be taken from any position
 * without replaying the walk up to it:
 * - it moves outward (a row step) when level(i + 1, k) + level(i + 1, k + 1) ≤ 0;
 * - otherwise it moves toward the centre (a column step);
 * - after a row step it also takes a column step when
 *   level(i + 1, k + 1) + level(i, k + 1) ≥ 0 or level(i + 1, k + 1) + level(i + 1, k + 2) > 0.
 * Both tests are monotone along a row and along a column, so a straight run
 * is found by a galloping search instead of one step per pixel. The walk ends
 * when the column passes a div 2.
 */
export class EllipseArc {
  /** The last column the walk plots: a div 2. */
  readonly lastColumn: bigint;
  /** No position of the walk lies farther from the middle row than this. */
  readonly lastRow: bigint;
  /** Up to this column the row-step test, which looks one column ahead, only turns from false to true along a row. */
  private readonly lastFallingColumn: bigint;
  private readonly a: bigint;
  private readonly bOdd: bigint;
  private readonly aSquared: bigint;
  private readonly bSquared: bigint;
  private readonly product: bigint;

  constructor(a: bigint, b: bigint) {
    this.a = a;
    this.bOdd = b % 2n;
    this.aSquared = a * a;
    this.bSquared = b * b;
    this.product = this.aSquared * this.bSquared;
    this.lastColumn = a / 2n;
    this.lastFallingColumn = (a - 1n) / 2n;
    this.lastRow = (b - this.bOdd) / 2n;
  }

  private level(column: bigint, row: bigint): bigint {
    const u = 2n * column - this.a;
    const v = 2n * row + this.bOdd;
    return this.bSquared * u * u + this.aSquared * v * v - this.product;
  }

  private stepsOutward(column: bigint, row: bigint): boolean {
    return this.level(column + 1n, row) + this.level(column + 1n, row + 1n) <= 0n;
  }

  /** Whether a row step from (column, row) is joined by a column step. */
  private stepsDiagonally(column: bigint, row: bigint): boolean {
    const diagonal = this.level(column + 1n, row + 1n);
    return diagonal + this.level(column, row + 1n) >= 0n || diagonal + this.level(column + 1n, row + 2n) > 0n;
  }

  ended(p: ArcPosition): boolean {
    return p.column > this.lastColumn;
  }

  /**
   * The position after the straight run that starts at p, or after one
   * diagonal step; every position between the two lies on the line joining
   * them. A column of lastColumn + 1 is where the walk ends (not plotted).
   */
  advance(p: ArcPosition): ArcPosition {
    const { column, row } = p;
    if (!this.stepsOutward(column, row)) return { column: this.endOfRowRun(column, row), row };
    if (this.stepsDiagonally(column, row)) return { column: column + 1n, row: row + 1n };
    const last = firstTrue(
      row + 1n,
      this.lastRow + 1n,
      (r) => !this.stepsOutward(column, r) || this.stepsDiagonally(column, r),
    );
    return { column, row: last };
  }

  /** From (column, row), which steps toward the centre: the column where the run along the row stops. */
  private endOfRowRun(column: bigint, row: bigint): bigint {
    const stop = firstTrue(column + 1n, this.lastFallingColumn, (c) => this.stepsOutward(c, row));
    if (stop <= this.lastFallingColumn) return stop;
    // With an even a the last column rises again, so it is tested on its own.
    const next = bigMax(column + 1n, this.lastFallingColumn + 1n);
    if (next <= this.lastColumn && this.stepsOutward(next, row)) return next;
    return this.lastColumn + 1n;
  }

  /** The first row from the middle whose level in this column is not negative. */
  private firstRowOutside(column: bigint): bigint {
    return firstTrue(0n, this.lastRow, (r) => this.level(column, r) >= 0n);
  }

  /** The last row from the middle whose level in this column is not positive; −1 when none is. */
  private lastRowInside(column: bigint): bigint {
    return firstTrue(0n, this.lastRow, (r) => this.level(column, r) > 0n) - 1n;
  }

  /**
   * The first position of the walk with column ≥ minColumn and row ≥ minRow,
   * or null when the walk never gets there.
   */
  entryInto(minColumn: bigint, minRow: bigint): ArcPosition | null {
    const low = { column: bigMax(minColumn, 0n), row: bigMax(minRow, 0n) };
    if (low.column > this.lastColumn || low.row > this.lastRow) return null;
    const start = this.knownPositionBefore(low);
    return this.walkInto(start, low);
  }

  /**
   * A position of the walk that comes before the first one in the corner
   * region from `low`, found near the region instead of by walking from the
   * start. Two probes start in one column, one at or above every position the
   * walk has in that column and one at or below; probes follow the same
   * rules, so they cannot cross the walk without joining it, and where the
   * two meet the walk passes too.
   */
  private knownPositionBefore(low: ArcPosition): ArcPosition {
    const origin = { column: 0n, row: 0n };
    // Where the ellipse itself reaches the corner of the region.
    const reach = bigMax(
      low.column,
      bigMin(firstTrue(0n, this.lastColumn, (c) => this.level(c, low.row) <= 0n), this.lastColumn),
    );
    for (let margin = 2n; ; margin *= 32n) {
      const column = reach - margin;
      if (column <= 0n) return origin;
      const meeting = this.meetingPoint(column);
      if (meeting && !this.ended(meeting) && (meeting.column < low.column || meeting.row < low.row)) return meeting;
    }
  }

  /** Where probes from above and below the walk in this column (> 0) join, or null. */
  private meetingPoint(column: bigint): ArcPosition | null {
    // The walk enters a column by a step whose test put the next row outside
    // the previous column, and leaves it by one that found the row above
    // inside the next column (or the centre column, whose level is least).
    let upper: ArcPosition = { column, row: bigMax(0n, this.firstRowOutside(column - 1n) - 1n) };
    let lower: ArcPosition = {
      column,
      row: bigMax(0n, this.lastRowInside(bigMin(column + 1n, this.lastColumn)) + 1n),
    };
    for (let move = 0; move < mergeMoveLimit; move++) {
      if (samePosition(upper, lower)) return upper;
      const upperBehind = precedes(upper, lower);
      const behind = upperBehind ? upper : lower;
      const ahead = upperBehind ? lower : upper;
      if (this.ended(behind)) return null;
      const next = this.advance(behind);
      if (onRun(ahead, behind, next)) return ahead;
      if (upperBehind) upper = next;
      else lower = next;
    }
    return null;
  }

  /** Walks on from `start` (on the walk, before the region) to the first position in the region. */
  private walkInto(start: ArcPosition, low: ArcPosition): ArcPosition | null {
    let p = start;
    if (p.column >= low.column && p.row >= low.row) return p;
    for (;;) {
      if (this.ended(p)) return null;
      const q = this.advance(p);
      let entry: ArcPosition | null = null;
      if (q.column >= low.column && q.row >= low.row) {
        if (p.row === q.row) entry = { column: bigMax(p.column + 1n, low.column), row: q.row };
        else if (p.column === q.column) entry = { column: q.column, row: bigMax(p.row + 1n, low.row) };
        else entry = q;
      }
      if (entry) return this.ended(entry) ? null : entry;
      p = q;
    }
  }

  /**
   * Calls `visit` for each position of the walk from `start` on, in order,
   * while its column is at most maxColumn and its row at most maxRow.
   */
  walkWithin(start: ArcPosition, maxColumn: bigint, maxRow: bigint, visit: (p: ArcPosition) => void): void {
    const lastColumn = bigMin(maxColumn, this.lastColumn);
    let p = start;
    while (p.column <= lastColumn && p.row <= maxRow) {
      visit(p);
      const q = this.advance(p);
      if (p.row === q.row) {
        for (let c = p.column + 1n; c < q.column && c <= lastColumn; c++) visit({ column: c, row: p.row });
      } else if (p.column === q.column) {
        for (let r = p.row + 1n; r < q.row && r <= maxRow; r++) visit({ column: p.column, row: r });
      }
      p = q;
    }
  }

  /**
   * Calls `visit` with each row from start's row up to maxRow and the column
   * where the walk first reaches it; start must be the first position of its
   * row. Runs along a row cost one search, however long they are.
   */
  forEachRowStart(start: ArcPosition, maxRow: bigint, visit: (row: bigint, column: bigint) => void): void {
    let p = start;
    if (p.row <= maxRow) visit(p.row, p.column);
    while (p.row < maxRow) {
      const q = this.advance(p);
      if (this.ended(q)) return;
      for (let r = p.row + 1n; r <= q.row && r <= maxRow; r++) visit(r, q.column);
      p = q;
    }
  }

  /** The walk's last plotted position and the position where it ends. */
  ending(): { last: ArcPosition; end: ArcPosition } {
    let p = this.entryInto(this.lastColumn, 0n) ?? { column: 0n, row: 0n };
    for (;;) {
      const q = this.advance(p);
      if (this.ended(q)) {
        // A run along the row ends in the last column; a diagonal step leaves from p.
        const last = p.row === q.row ? { column: this.lastColumn, row: p.row } : p;
        return { last, end: q };
      }
      p = q;
    }
  }
}
