import { samePlainData } from './samePlainData';

/**
 * The rows a snapshot shows, sharing what the last one showed: the very last list when nothing in it
 * changed, else a new list whose rows that did not change at their place are the last list's own.
 * What draws from them (the timeline, the layer list) then sees at once that nothing changed, rather
 * than building again from lists made anew at every snapshot, as at every step of playback.
 */
export function keptRows<T>(last: readonly T[], next: readonly T[]): readonly T[] {
  let changed = last.length !== next.length;
  const rows = next.map((row, index) => {
    if (index < last.length && samePlainData(last[index], row)) return last[index];
    changed = true;
    return row;
  });
  return changed ? rows : last;
}
