import type { PlayDirection } from './frameTag';

/** The bounds of a ramp cycle's step. */
export const minCycleStepMs = 20;
export const maxCycleStepMs = 60000;

/** Colour cycling of a ramp. */
export interface RampCycle {
  /** 20..60000. */
  stepMs: number;
  direction: PlayDirection;
  enabled: boolean;
}

/** An ordered run of palette slots, dark to light or light to dark. */
export interface Ramp {
  /** Prefix "ramp". */
  id: string;
  /** Trimmed, non-empty, unique among ramps. */
  name: string;
  /** At least 2 distinct slots, each 1..palette length − 1. */
  indices: number[];
  cycle?: RampCycle;
}

/** A copy that shares nothing mutable: its slot list and cycle are copied. */
export function cloneRamp(ramp: Ramp): Ramp {
  const copy = { ...ramp, indices: ramp.indices.slice() };
  if (ramp.cycle) copy.cycle = { ...ramp.cycle };
  return copy;
}
