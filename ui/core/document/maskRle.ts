import type { SelectionMask } from './savedSelection';

/**
 * The run lengths of a mask in row order, alternating from an unselected run
 * (a mask that starts selected starts with a run of 0). The last run is
 * always written, so the lengths add up to the mask's length.
 */
export function encodeMaskRle(mask: Uint8Array): number[] {
  const runs: number[] = [];
  let selected = false;
  let count = 0;
  for (const byte of mask) {
    if ((byte !== 0) === selected) {
      count++;
    } else {
      runs.push(count);
      selected = !selected;
      count = 1;
    }
  }
  if (count > 0) runs.push(count);
  return runs;
}

/**
 * The mask of the given length that run lengths describe; null when the value
 * is not a list of non-negative integers, its runs overflow the length, or it
 * selects nothing. Runs that end early leave the rest unselected.
 */
export function decodeMaskRle(value: unknown, length: number): SelectionMask | null {
  if (!Array.isArray(value)) return null;
  const mask = new Uint8Array(length);
  let position = 0;
  let selected = false;
  let any = false;
  for (const run of value as unknown[]) {
    if (typeof run !== 'number' || !Number.isInteger(run) || run < 0 || position + run > length) return null;
    if (selected && run > 0) {
      mask.fill(1, position, position + run);
      any = true;
    }
    position += run;
    selected = !selected;
  }
  return any ? mask : null;
}
