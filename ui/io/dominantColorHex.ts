import { formatHexRgb, unpackRgba } from '../core/document/color';
import type { Palette } from '../core/document/palette';

const noColor = '#808080';

/**
 * The colour a sheet is mostly drawn in, as "#rrggbb": the slot that most of its drawn pixels hold
 * (on a tie the one met first). Engines show it as the terrain's colour; a blank sheet gets grey.
 */
export function dominantColorHex(sheet: { indices: Uint8Array }, palette: Pick<Palette, 'colors'>): string {
  const counts = new Uint32Array(256);
  const firstSeen: number[] = [];
  for (const slot of sheet.indices) {
    if (slot !== 0 && counts[slot]++ === 0) firstSeen.push(slot);
  }
  // Walking the slots in the order they first appear lets the earliest win a tie.
  let best = 0;
  for (const slot of firstSeen) if (counts[slot] > counts[best]) best = slot;
  if (best === 0) return noColor;
  const { r, g, b } = unpackRgba(palette.colors[best] ?? 0);
  return formatHexRgb(r, g, b);
}
