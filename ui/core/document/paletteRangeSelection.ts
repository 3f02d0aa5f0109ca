import type { PaletteCell } from './palette';

/**
 * The slots of a shift-click range from slot a to slot b in the palette panel.
 * Two placed slots give every placed slot inside the rectangle of their cells,
 * row by row in the direction from a to b; two tray slots give the tray slots
 * from a to b. Mixed ends or ends that are not slots 1..count − 1 give null.
 */
export function paletteRangeSelection(
  positions: readonly (PaletteCell | null | undefined)[],
  slotCount: number,
  a: number,
  b: number,
): number[] | null {
  const isSlot = (slot: number) => Number.isInteger(slot) && slot >= 1 && slot < slotCount;
  if (!isSlot(a) || !isSlot(b)) return null;
  const from = positions[a] ?? null;
  const to = positions[b] ?? null;

  if (from && to) {
    const left = Math.min(from.x, to.x);
    const right = Math.max(from.x, to.x);
    const top = Math.min(from.y, to.y);
    const bottom = Math.max(from.y, to.y);
    const rowStep = to.y >= from.y ? 1 : -1;
    const columnStep = to.x >= from.x ? 1 : -1;
    const inside: { slot: number; cell: PaletteCell }[] = [];
    for (let slot = 1; slot < slotCount; slot++) {
      const cell = positions[slot];
      if (cell && cell.x >= left && cell.x <= right && cell.y >= top && cell.y <= bottom) inside.push({ slot, cell });
    }
    inside.sort((p, q) => (p.cell.y - q.cell.y) * rowStep || (p.cell.x - q.cell.x) * columnStep);
    return inside.map((entry) => entry.slot);
  }

  if (!from && !to) {
    const step = b >= a ? 1 : -1;
    const range: number[] = [];
    for (let slot = a; ; slot += step) {
      if (!positions[slot]) range.push(slot);
      if (slot === b) break;
    }
    return range;
  }

  return null;
}
