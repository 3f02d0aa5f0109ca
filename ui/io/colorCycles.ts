import type { Color } from '../core/document/color';
import type { Document } from '../core/document/document';
import type { RampCycle } from '../core/document/ramp';

/** A ramp whose colours turn: its slots, in ramp order, and how they turn. */
export interface ActiveCycle {
  indices: readonly number[];
  cycle: RampCycle;
}

type CycleSource = Pick<Document, 'ramps' | 'palette'>;

/** The enabled cycles, in ramp order, of ramps of at least two slots that all exist and are not slot 0. */
export function activeCycles(document: CycleSource): ActiveCycle[] {
  const slotCount = document.palette.colors.length;
  const cycles: ActiveCycle[] = [];
  for (const ramp of document.ramps) {
    const { cycle, indices } = ramp;
    if (!cycle || !cycle.enabled || indices.length < 2) continue;
    const slotsExist = indices.every((slot) => Number.isInteger(slot) && slot >= 1 && slot < slotCount);
    if (slotsExist) cycles.push({ indices, cycle });
  }
  return cycles;
}

export function hasColorCycles(document: CycleSource): boolean {
  return activeCycles(document).length > 0;
}

/** Steps before a cycle repeats: one per slot, or there and back without repeating the ends. */
export function cycleLengthSteps({ indices, cycle }: ActiveCycle): number {
  const n = indices.length;
  return cycle.direction === 'pingpong' ? Math.max(1, 2 * n - 2) : n;
}

/** How far the cycle has turned at that time: 0 .. slot count − 1. */
export function cyclePosition({ indices, cycle }: ActiveCycle, timeMs: number): number {
  const n = indices.length;
  const step = Math.floor(Math.max(0, timeMs) / cycle.stepMs);
  if (cycle.direction === 'forward') return step % n;
  if (cycle.direction === 'reverse') return (n - (step % n)) % n;
  const bounce = step % (2 * n - 2);
  return bounce < n ? bounce : 2 * n - 2 - bounce;
}

/** The palette colours as the cycles show them at that time, or null when nothing cycles. */
export function cyclePaletteAt(document: CycleSource, timeMs: number): Color[] | null {
  const cycles = activeCycles(document);
  if (cycles.length === 0) return null;
  const source = document.palette.colors;
  const colors = source.slice();
  // Every cycle reads the document's own colours, so overlapping ramps do not compound.
  for (const active of cycles) {
    const shift = cyclePosition(active, timeMs);
    if (shift === 0) continue;
    const { indices } = active;
    const n = indices.length;
    for (let k = 0; k < n; k++) colors[indices[k]] = source[indices[(k - shift + 2 * n) % n]];
  }
  return colors;
}

/** Milliseconds until any cycle takes its next step (at least 1); 1000 when nothing cycles. */
export function msUntilNextCycleStep(document: CycleSource, timeMs: number): number {
  const cycles = activeCycles(document);
  if (cycles.length === 0) return 1000;
  const now = Math.max(0, timeMs);
  const wait = Math.min(...cycles.map(({ cycle }) => cycle.stepMs - (now % cycle.stepMs)));
  return Math.max(1, wait);
}
