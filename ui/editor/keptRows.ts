/** Whether two plain values (numbers, strings, arrays and objects of them) hold the same content. */
function sameContent(a: unknown, b: unknown): boolean {
  if (Object.is(a, b)) return true;
  if (typeof a !== 'object' || typeof b !== 'object' || a === null || b === null) return false;
  if (Array.isArray(a) !== Array.isArray(b)) return false;
  const aKeys = Object.keys(a);
  if (aKeys.length !== Object.keys(b).length) return false;
  const aRecord = a as Record<string, unknown>;
  const bRecord = b as Record<string, unknown>;
  return aKeys.every((key) => Object.hasOwn(bRecord, key) && sameContent(aRecord[key], bRecord[key]));
}

/**
 * The rows a snapshot shows, sharing what the last one showed: the very last list when nothing in it
 * changed, else a new list whose rows that did not change at their place are the last list's own.
 * What draws from them (the timeline, the layer list) then sees at once that nothing changed, rather
 * than building again from lists made anew at every snapshot, as at every step of playback.
 */
export function keptRows<T>(last: readonly T[], next: readonly T[]): readonly T[] {
  let changed = last.length !== next.length;
  const rows = next.map((row, index) => {
    if (index < last.length && sameContent(last[index], row)) return last[index];
    changed = true;
    return row;
  });
  return changed ? rows : last;
}
