import type { Point } from '../document/point';
import type { Rect } from '../document/rect';
import { bigAbs, bigMax, bigMin } from './bigIntArithmetic';
import { defaultIsoPattern, type IsoPattern } from './isoPattern';

/** The stair's geometry in whole numbers, so that far-off ends stay exact. */
interface Stair {
  xMajor: boolean;
  majorStart: bigint;
  minorStart: bigint;
  majorStep: bigint;
  minorStep: bigint;
  /** Major distance: the stair has one pixel per major offset 0..length. */
  length: bigint;
  /** Minor distance: the most the stair climbs. */
  climb: bigint;
  runs: bigint[];
  /** Major offset within a period at which each run starts. */
  runStarts: bigint[];
  period: bigint;
}

function makeStair(x0: number, y0: number, x1: number, y1: number, pattern: IsoPattern): Stair {
  const runs = (pattern.length === 0 ? defaultIsoPattern : pattern).map(BigInt);
  const runStarts: bigint[] = [];
  let period = 0n;
  for (const run of runs) {
    runStarts.push(period);
    period += run;
  }
  const dx = BigInt(x1) - BigInt(x0);
  const dy = BigInt(y1) - BigInt(y0);
  const xMajor = bigAbs(dx) >= bigAbs(dy);
  const [majorDelta, minorDelta] = xMajor ? [dx, dy] : [dy, dx];
  return {
    xMajor,
    majorStart: BigInt(xMajor ? x0 : y0),
    minorStart: BigInt(xMajor ? y0 : x0),
    majorStep: majorDelta < 0n ? -1n : 1n,
    minorStep: minorDelta < 0n ? -1n : minorDelta > 0n ? 1n : 0n,
    length: bigAbs(majorDelta),
    climb: bigAbs(minorDelta),
    runs,
    runStarts,
    period,
  };
}

/** The major offset at which the run with overall number m (from 0) starts. */
function runStart(stair: Stair, m: bigint): bigint {
  const count = BigInt(stair.runs.length);
  return (m / count) * stair.period + stair.runStarts[Number(m % count)];
}

/** How far the stair has climbed at major offset k. */
function climbAt(stair: Stair, k: bigint): bigint {
  const within = k % stair.period;
  let finished = (k / stair.period) * BigInt(stair.runs.length);
  stair.runs.forEach((run, j) => {
    if (stair.runStarts[j] + run <= within) finished++;
  });
  return bigMin(finished, stair.climb);
}

/** The offsets along one axis, from `start` in `step` direction, whose coordinate lies in [low, high]. */
function offsetsWithin(start: bigint, step: bigint, low: bigint, high: bigint): [bigint, bigint] {
  return step > 0n ? [low - start, high - start] : [start - high, start - low];
}

/**
 * The isometric stair from (x0, y0) toward (x1, y1): along the longer axis
 * (x on a tie) one pixel per step, the pattern's runs taken in turn, and one
 * step across after each run until the stair has climbed the other axis's
 * distance. It always spans the major distance exactly but ends across where
 * the stair arrives: (0,0)→(4,4) with [2] ends at (4,2). An empty pattern
 * counts as [2]. With `bounds` only the pixels inside them come back, in the
 * same order, for work that the bounds limit rather than the line. Ends must
 * be integers and runs positive integers; anything else gives nothing.
 */
export function isoLinePixels(
  x0: number,
  y0: number,
  x1: number,
  y1: number,
  pattern: IsoPattern,
  bounds?: Rect,
): Point[] {
  if (![x0, y0, x1, y1].every(Number.isInteger)) return [];
  if (!pattern.every((run) => Number.isInteger(run) && run > 0)) return [];
  const stair = makeStair(x0, y0, x1, y1, pattern);
  let first = 0n;
  let last = stair.length;
  if (bounds) {
    if (!(bounds.w > 0 && bounds.h > 0)) return [];
    const left = BigInt(Math.ceil(bounds.x));
    const top = BigInt(Math.ceil(bounds.y));
    const right = BigInt(Math.ceil(bounds.x + bounds.w)) - 1n;
    const bottom = BigInt(Math.ceil(bounds.y + bounds.h)) - 1n;
    const [majorLow, majorHigh, minorLow, minorHigh] = stair.xMajor
      ? [left, right, top, bottom]
      : [top, bottom, left, right];
    const [majorFrom, majorTo] = offsetsWithin(stair.majorStart, stair.majorStep, majorLow, majorHigh);
    first = bigMax(first, majorFrom);
    last = bigMin(last, majorTo);
    if (stair.minorStep === 0n) {
      if (stair.minorStart < minorLow || stair.minorStart > minorHigh) return [];
    } else {
      const [climbFrom, climbTo] = offsetsWithin(stair.minorStart, stair.minorStep, minorLow, minorHigh);
      const lowest = bigMax(0n, climbFrom);
      const highest = bigMin(stair.climb, climbTo);
      if (lowest > highest) return [];
      first = bigMax(first, runStart(stair, lowest));
      if (highest < stair.climb) last = bigMin(last, runStart(stair, highest + 1n) - 1n);
    }
  }
  if (first > last) return [];

  const points: Point[] = [];
  let climbed = climbAt(stair, first);
  let nextClimb = climbed < stair.climb ? runStart(stair, climbed + 1n) : -1n;
  const majorStep = Number(stair.majorStep);
  const minorStep = Number(stair.minorStep);
  let major = Number(stair.majorStart + stair.majorStep * first);
  let minor = Number(stair.minorStart + stair.minorStep * climbed);
  const count = Number(last - first);
  for (let i = 0, k = first; i <= count; i++, k++) {
    if (k === nextClimb) {
      climbed++;
      minor += minorStep;
      nextClimb = climbed < stair.climb ? runStart(stair, climbed + 1n) : -1n;
    }
    points.push(stair.xMajor ? { x: major, y: minor } : { x: minor, y: major });
    major += majorStep;
  }
  return points;
}
