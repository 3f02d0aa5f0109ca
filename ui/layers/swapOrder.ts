/**
 * Whether a new row order is a reordering of the previous one: the same ids, as many, in
 * another order. Anything else (rows added, removed or renamed, or nothing moved) is not animated.
 */
export function isReorder(previous: readonly string[], next: readonly string[]): boolean {
  if (previous.length !== next.length) return false;
  if (previous.every((id, index) => id === next[index])) return false;
  const ids = new Set(previous);
  return ids.size === next.length && next.every((id) => ids.has(id));
}

/**
 * The vertical slide of each row that moved: the row that stood at old index i starts where the
 * row now at index i sits and travels to its own new place. Rows that did not move are left out.
 */
export function swapTranslations(
  previous: readonly string[],
  next: readonly string[],
  offsets: ReadonlyMap<string, number>,
): Map<string, number> {
  const slides = new Map<string, number>();
  previous.forEach((id, index) => {
    const own = offsets.get(id);
    const slot = offsets.get(next[index] ?? '');
    if (own === undefined || slot === undefined || slot === own) return;
    slides.set(id, slot - own);
  });
  return slides;
}
