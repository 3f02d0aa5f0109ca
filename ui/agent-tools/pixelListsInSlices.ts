import { pixelReadout, preparePixelEntries } from '../core/ops/drawing/checkPixelEntries';
import { notePreparedPixels } from '../core/ops/drawing/wellFormedPixelLists';
import { nextTask } from '../shell/nextTask';

/** A list of ops with more pixel entries than this is checked between frames before it is applied. */
export const slicedCheckPixels = 50_000;
/** Entries checked between two looks at the clock. */
const entriesPerLook = 2048;

/** The pixel lists of the list's drawPixels ops; none when it is no list. */
function pixelLists(ops: unknown): unknown[][] {
  if (!Array.isArray(ops)) return [];
  const lists: unknown[][] = [];
  for (const op of ops) {
    const pixels: unknown = typeof op === 'object' && op !== null ? (op as Record<string, unknown>).pixels : undefined;
    if (Array.isArray(pixels)) lists.push(pixels);
  }
  return lists;
}

/** Whether a request's ops carry so many pixels that their checks should run between frames. */
export function manyPixels(ops: unknown): boolean {
  let count = 0;
  for (const list of pixelLists(ops)) count += list.length;
  return count > slicedCheckPixels;
}

/**
 * Checks the shape of every pixel entry of the ops' pixel lists a slice at a time, letting the
 * window paint and answer input between slices, and keeps each list that passes whole read out,
 * so that the ops, applied afterwards in one task, only place their pixels. A list that fails is left as
 * it is: its op refuses it with its own words when the ops run. The checks read nothing but the
 * lists, so what the user does meanwhile changes none of their answers.
 */
export async function checkPixelListsInSlices(ops: unknown, { sliceMs = 10, nextSlice = nextTask } = {}): Promise<void> {
  let until = performance.now() + sliceMs;
  for (const list of pixelLists(ops)) {
    const readout = pixelReadout(list.length);
    let passed = true;
    for (let from = 0; passed && from < list.length; from += entriesPerLook) {
      passed = preparePixelEntries(list, from, Math.min(list.length, from + entriesPerLook), readout);
      if (performance.now() >= until) {
        await nextSlice();
        until = performance.now() + sliceMs;
      }
    }
    if (passed) notePreparedPixels(list, readout);
  }
  // The ops are applied in a task of their own, not at the end of the last slice's.
  await nextSlice();
}
