import type { Point } from '../document/point';
import type { IsoPattern } from './isoPattern';
import { nearestDirectionIndex, snappedEnd } from './nearestDirection';

/** A direction that pixel art draws cleanly and the runs that draw it; axes need none. */
export interface CleanAngleDirection extends Point {
  pattern?: IsoPattern;
}

/** A snapped line end and the runs to draw the line with (none for an axis). */
export interface CleanAngleSnap extends Point {
  pattern?: IsoPattern;
}

const directionTables = new Map<number, readonly CleanAngleDirection[]>();

function greatestCommonDivisor(a: number, b: number): number {
  return b === 0 ? a : greatestCommonDivisor(b, a % b);
}

/**
 * Every ratio t:e in lowest terms with t up to maxRun, as its e runs adding
 * up to t, in all four quadrants and both axis orders, then the four axes.
 */
function buildDirectionTable(maxRun: number): CleanAngleDirection[] {
  const table: CleanAngleDirection[] = [];
  const seen = new Set<string>();
  const add = (x: number, y: number, pattern: IsoPattern) => {
    if (seen.has(`${x},${y}`)) return;
    seen.add(`${x},${y}`);
    table.push({ x, y, pattern });
  };
  for (let t = 1; t <= maxRun; t++) {
    for (let e = 1; e <= t; e++) {
      if (greatestCommonDivisor(e, t) !== 1) continue;
      const runs = Array.from({ length: e }, (_, r) => Math.floor(((r + 1) * t) / e) - Math.floor((r * t) / e));
      for (const sx of [1, -1]) {
        for (const sy of [1, -1]) {
          add(t * sx, e * sy, runs);
          add(e * sx, t * sy, runs);
        }
      }
    }
  }
  table.push({ x: 1, y: 0 }, { x: -1, y: 0 }, { x: 0, y: 1 }, { x: 0, y: -1 });
  return table;
}

/** The table for maxRun, built on first use and kept, as the stage asks for it on every pointer move. */
export function cleanAngleDirections(maxRun: number): readonly CleanAngleDirection[] {
  let table = directionTables.get(maxRun);
  if (!table) {
    table = buildDirectionTable(maxRun);
    directionTables.set(maxRun, table);
  }
  return table;
}

/**
 * The end of a dragged line snapped to the nearest clean pixel angle, with
 * runs of at most maxRun, extended by whole steps of that direction (at least
 * one), and the pattern to draw it with. None only for an empty drag.
 */
export function snapToCleanAngle(from: Point, to: Point, maxRun = 4): CleanAngleSnap | null {
  const v = { x: to.x - from.x, y: to.y - from.y };
  if (v.x === 0 && v.y === 0) return null;
  const table = cleanAngleDirections(maxRun);
  const direction = table[nearestDirectionIndex(v, table)];
  const end = snappedEnd(from, v, direction);
  return direction.pattern ? { ...end, pattern: direction.pattern } : end;
}
