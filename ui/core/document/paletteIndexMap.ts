/**
 * Byte tables from old slot to new slot, so that remapping a cel after a
 * palette change is one table look-up per pixel.
 */

/**
 * After slot `removed` is taken out, every other colour keeps its slot (moved
 * down past the gap) and the removed colour's pixels take `mergeTarget`
 * (0 clears them to transparent).
 */
export function removalIndexMap(slotCount: number, removed: number, mergeTarget: number): Uint8Array {
  const map = new Uint8Array(slotCount);
  for (let slot = 0; slot < slotCount; slot++) map[slot] = slot < removed ? slot : slot - 1;
  map[removed] = mergeTarget < removed ? mergeTarget : mergeTarget - 1;
  return map;
}

/** After slot `from` moves to position `to`, the slots between shift by one to make room. */
export function moveIndexMap(slotCount: number, from: number, to: number): Uint8Array {
  const map = new Uint8Array(slotCount);
  for (let slot = 0; slot < slotCount; slot++) {
    if (from < to && slot > from && slot <= to) map[slot] = slot - 1;
    else if (to < from && slot >= to && slot < from) map[slot] = slot + 1;
    else map[slot] = slot;
  }
  map[from] = to;
  return map;
}
