import type { PlacementRow } from '../editor/editorSnapshot';

/** The most times a counted repeat plays. */
export const maxRepeatCount = 999;

const clamp = (value: number, low: number, high: number) => Math.min(high, Math.max(low, value));

/** The start phase an entry asks for: a whole part frame, within the part's frames (frame 0 when it has none). */
export function phaseOfEntry(value: number, clipFrames: number): number {
  return clamp(Math.round(value), 0, Math.max(1, clipFrames) - 1);
}

/** The repeat count an entry asks for: whole, at least once and at most `maxRepeatCount` times. */
export function repeatCountOfEntry(value: number): number {
  return clamp(Math.round(value), 1, maxRepeatCount);
}

/** The repeat after choosing "Loop" or "Times": a count keeps its number, a loop turned into a count plays once. */
export function repeatOfChoice(choice: 'loop' | 'count', current: PlacementRow['repeat']): PlacementRow['repeat'] {
  if (choice === 'loop') return 'loop';
  return current === 'loop' ? 1 : current;
}

/** A typed position: the nearest whole pixel. */
export function positionOfEntry(value: number): number {
  return Math.round(value);
}

/** Whether a path can be drawn: the span needs two different frames that still exist. */
export function canDrawPath(placement: Pick<PlacementRow, 'from' | 'to'>): boolean {
  return placement.from >= 0 && placement.to > placement.from;
}

/**
 * How many times the part plays while the part it sits in plays once, to two decimals; null outside a
 * part, for a part without frames and for a span whose end frames are gone.
 */
export function placementCycles(placement: Pick<PlacementRow, 'from' | 'to' | 'clipFrames'>, insidePart: boolean): number | null {
  const { from, to, clipFrames } = placement;
  if (!insidePart || clipFrames <= 0 || from < 0 || to < from) return null;
  return Math.round(((to - from + 1) / clipFrames) * 100) / 100;
}
