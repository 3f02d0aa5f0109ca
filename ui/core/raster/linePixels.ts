import { bresenhamCells, forEachBresenhamCell } from '../document/bresenhamCells';
import type { Point } from '../document/point';
import type { Rect } from '../document/rect';
import { bigAbs, bigMax, bigMin, ceilDiv, floorDiv } from './bigIntArithmetic';

/**
 * The one-pixel line from (x0, y0) to (x1, y1), both ends included, in
 * drawing order. With `bounds` only the points inside them come back, in the
 * same order, and the work depends on the bounds rather than on the line, so
 * that an end far off the canvas costs nothing. Ends must be integers; with
 * bounds, an end that is not one gives nothing.
 */
export function linePixels(x0: number, y0: number, x1: number, y1: number, bounds?: Rect): Point[] {
  if (!bounds) return bresenhamCells(x0, y0, x1, y1);
  const points: Point[] = [];
  forEachLinePixel(x0, y0, x1, y1, bounds, (x, y) => points.push({ x, y }));
  return points;
}

function isInside(x: number, y: number, bounds: Rect): boolean {
  return x >= bounds.x && x < bounds.x + bounds.w && y >= bounds.y && y < bounds.y + bounds.h;
}

/**
 * Calls visit for each point of the line inside the bounds, in drawing
 * order, allocating nothing per point: `linePixels` with bounds, for callers
 * that walk long lines point by point.
 */
export function forEachLinePixel(
  x0: number,
  y0: number,
  x1: number,
  y1: number,
  bounds: Rect,
  visit: (x: number, y: number) => void,
): void {
  if (!Number.isInteger(x0) || !Number.isInteger(y0) || !Number.isInteger(x1) || !Number.isInteger(y1)) return;
  // A line between two points inside the bounds stays inside them.
  if (isInside(x0, y0, bounds) && isInside(x1, y1, bounds)) {
    forEachBresenhamCell(x0, y0, x1, y1, visit);
    return;
  }
  walkBoundedLine(BigInt(x0), BigInt(y0), BigInt(x1), BigInt(y1), bounds, visit);
}

/** The inclusive range of step numbers along one axis whose coordinate lies in [low, high]. */
function stepsWithin(start: bigint, direction: bigint, low: bigint, high: bigint): [bigint, bigint] {
  return direction > 0n ? [low - start, high - start] : [start - high, start - low];
}

/**
 * The stepping rule of the line has a closed form: along the longer axis
 * (x on a tie) the line takes one pixel per step, and after step i the
 * shorter axis has moved floor((2·d·i + D) / (2·D)) pixels, D and d being the
 * two axis lengths. So the steps that land inside the bounds form one range
 * that is solved directly, and the walk starts there with its remainder.
 */
function walkBoundedLine(
  x0: bigint,
  y0: bigint,
  x1: bigint,
  y1: bigint,
  bounds: Rect,
  visit: (x: number, y: number) => void,
): void {
  if (bounds.w <= 0 || bounds.h <= 0) return;
  const left = BigInt(Math.ceil(bounds.x));
  const top = BigInt(Math.ceil(bounds.y));
  const right = BigInt(Math.ceil(bounds.x + bounds.w)) - 1n;
  const bottom = BigInt(Math.ceil(bounds.y + bounds.h)) - 1n;
  const dx = bigAbs(x1 - x0);
  const dy = bigAbs(y1 - y0);
  const xMajor = dx >= dy;
  const [majorStart, majorEnd, minorStart, minorEnd] = xMajor ? [x0, x1, y0, y1] : [y0, y1, x0, x1];
  const [majorLow, majorHigh, minorLow, minorHigh] = xMajor ? [left, right, top, bottom] : [top, bottom, left, right];
  const long = xMajor ? dx : dy;
  const short = xMajor ? dy : dx;
  const majorStep = majorStart < majorEnd ? 1n : -1n;
  const minorStep = minorStart < minorEnd ? 1n : -1n;

  const [majorFrom, majorTo] = stepsWithin(majorStart, majorStep, majorLow, majorHigh);
  const [minorFrom, minorTo] = stepsWithin(minorStart, minorStep, minorLow, minorHigh);
  let first = bigMax(0n, majorFrom);
  let last = bigMin(long, majorTo);
  if (short === 0n) {
    if (minorFrom > 0n || minorTo < 0n) return;
  } else {
    // Steps whose minor offset lies in [minorFrom, minorTo].
    first = bigMax(first, ceilDiv(2n * long * minorFrom - long, 2n * short));
    last = bigMin(last, floorDiv(2n * long * (minorTo + 1n) - long - 1n, 2n * short));
  }
  if (first > last) return;

  const twoLong = 2n * long;
  const twoShort = 2n * short;
  const numerator = twoShort * first + long;
  const minorOffset = long === 0n ? 0n : floorDiv(numerator, twoLong);
  let remainder = numerator - minorOffset * twoLong;
  let major = Number(majorStart + majorStep * first);
  let minor = Number(minorStart + minorStep * minorOffset);
  const majorDelta = Number(majorStep);
  const minorDelta = Number(minorStep);
  // The steps inside the bounds are few enough to count as plain numbers.
  const steps = Number(last - first) + 1;
  for (let step = 0; step < steps; step++) {
    if (xMajor) visit(major, minor);
    else visit(minor, major);
    major += majorDelta;
    remainder += twoShort;
    if (remainder >= twoLong) {
      remainder -= twoLong;
      minor += minorDelta;
    }
  }
}
