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

/** Why run lengths do not describe a mask of the wanted length. */
export type MaskRunsFault = { fault: 'notList' } | { fault: 'badRun'; run: unknown } | { fault: 'tooLong' };

/**
 * Whether run lengths describe a mask of the given length and select
 * anything, found without building the mask; or the first fault in list
 * order: a value that is not a list, a run that is not a non-negative
 * integer, or a run that passes the end.
 */
export function checkMaskRuns(value: unknown, length: number): { anySelected: boolean } | MaskRunsFault {
  if (!Array.isArray(value)) return { fault: 'notList' };
  let position = 0;
  let selected = false;
  let anySelected = false;
  for (const run of value as unknown[]) {
    if (typeof run !== 'number' || !Number.isInteger(run) || run < 0) return { fault: 'badRun', run };
    if (position + run > length) return { fault: 'tooLong' };
    if (selected && run > 0) anySelected = true;
    position += run;
    selected = !selected;
  }
  return { anySelected };
}

/**
 * The mask of the given length that run lengths describe, and whether it
 * selects anything; or the first fault of `checkMaskRuns`. Runs that end
 * early leave the rest unselected.
 */
export function decodeMaskRuns(
  value: unknown,
  length: number,
): { mask: SelectionMask; anySelected: boolean } | MaskRunsFault {
  const checked = checkMaskRuns(value, length);
  if ('fault' in checked) return checked;
  const mask = new Uint8Array(length);
  let position = 0;
  let selected = false;
  for (const run of value as number[]) {
    if (selected) mask.fill(1, position, position + run);
    position += run;
    selected = !selected;
  }
  return { mask, anySelected: checked.anySelected };
}

/**
 * The mask of the given length that run lengths describe; null when the value
 * is not a list of non-negative integers, its runs overflow the length, or it
 * selects nothing. Runs that end early leave the rest unselected.
 */
export function decodeMaskRle(value: unknown, length: number): SelectionMask | null {
  const decoded = decodeMaskRuns(value, length);
  return 'mask' in decoded && decoded.anySelected ? decoded.mask : null;
}
