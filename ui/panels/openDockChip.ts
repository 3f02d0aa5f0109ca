/**
 * The dock chip that is open after the list of panels changed: the first panel that was not there
 * before (a panel that appears opens itself; on the first showing the first one opens), unless it
 * is one that waits to be chosen, else the open one while it still exists, else the first.
 */
export function openDockChip(
  previousKeys: readonly string[],
  keys: readonly string[],
  open: string | null,
  waiting: ReadonlySet<string> = new Set(),
): string | null {
  const before = new Set(previousKeys);
  const appeared = keys.find((key) => !before.has(key) && !(before.size > 0 && waiting.has(key)));
  if (appeared !== undefined) return appeared;
  if (open !== null && keys.includes(open)) return open;
  return keys[0] ?? null;
}
