import type { HexColor } from '../core/document/color';

/** The first slot above 0 showing the colour (compared case-insensitively), or null. */
export function currentPaletteIndex(palette: readonly HexColor[], color: HexColor): number | null {
  const wanted = color.toLowerCase();
  for (let slot = 1; slot < palette.length; slot++) if (palette[slot].toLowerCase() === wanted) return slot;
  return null;
}
