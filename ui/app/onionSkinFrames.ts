/** The frames the onion skin shows around the active one, nearest first on each side. */
export function onionSkinFrames(
  frameIds: readonly string[],
  activeId: string,
  before: number,
  after: number,
): { previous: string[]; next: string[] } {
  const at = frameIds.indexOf(activeId);
  if (at < 0) return { previous: [], next: [] };
  return {
    previous: frameIds.slice(Math.max(0, at - before), at).reverse(),
    next: frameIds.slice(at + 1, at + 1 + after),
  };
}
