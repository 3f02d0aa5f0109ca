import { maxCycleStepMs, minCycleStepMs } from '../core/document/ramp';
import { roundHalfUp } from '../core/raster/roundHalfUp';

/** The speed typed into the cycle dialog as a number; an empty or unreadable field is not one. */
function fieldNumber(text: string): number {
  return text.trim() === '' ? Number.NaN : Number(text);
}

/** The step the cycle dialog stores for its speed field: 100 for nothing usable, else rounded and kept in bounds. */
export function cycleStepFromField(text: string): number {
  const typed = fieldNumber(text);
  const ms = Number.isFinite(typed) && typed !== 0 ? roundHalfUp(typed) : 100;
  return Math.min(maxCycleStepMs, Math.max(minCycleStepMs, ms));
}

/** Frames per second of the typed speed, to one decimal, as the dialog shows it beside the field. */
export function cycleFpsText(text: string): string {
  const typed = fieldNumber(text);
  return (1000 / Math.max(1, Number.isNaN(typed) ? 100 : typed)).toFixed(1);
}

/**
 * Speeds that keep a cycle in step with the animation: a quarter, a half, once and twice each distinct
 * frame duration, those that a cycle can have, lowest first, at most four.
 */
export function cycleSnapSteps(frameDurations: readonly number[]): number[] {
  const steps = new Set<number>();
  for (const duration of new Set(frameDurations)) {
    for (const step of [roundHalfUp(duration / 4), roundHalfUp(duration / 2), duration, duration * 2]) {
      if (Number.isInteger(step) && step >= minCycleStepMs && step <= maxCycleStepMs) steps.add(step);
    }
  }
  return [...steps].sort((a, b) => a - b).slice(0, 4);
}
