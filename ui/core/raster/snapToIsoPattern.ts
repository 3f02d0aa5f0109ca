import type { Point } from '../document/point';
import { defaultIsoPattern, type IsoPattern } from './isoPattern';
import { angleBetween, nearestDirectionIndex, snappedEnd } from './nearestDirection';

/**
 * The end of a dragged line snapped to the iso pattern: to one of the four
 * diagonals of the pattern's period (x always the major axis) or to an axis,
 * whichever is nearest in angle, extended by whole periods (at least one).
 * None when the drag is empty or further than `degrees` from every candidate.
 */
export function snapToIsoPattern(from: Point, to: Point, pattern: IsoPattern, degrees: number): Point | null {
  const v = { x: to.x - from.x, y: to.y - from.y };
  if (v.x === 0 && v.y === 0) return null;
  const runs = pattern.length === 0 ? defaultIsoPattern : pattern;
  const major = runs.reduce((sum, run) => sum + run, 0);
  const minor = runs.length;
  const candidates: Point[] = [
    { x: major, y: minor },
    { x: major, y: -minor },
    { x: -major, y: minor },
    { x: -major, y: -minor },
    { x: 1, y: 0 },
    { x: -1, y: 0 },
    { x: 0, y: 1 },
    { x: 0, y: -1 },
  ];
  const direction = candidates[nearestDirectionIndex(v, candidates)];
  if ((angleBetween(v, direction) * 180) / Math.PI > degrees) return null;
  return snappedEnd(from, v, direction);
}
