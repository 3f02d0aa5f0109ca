import { colorDistanceSq, type Color } from './color';
import { paletteSlotLimit, type Palette } from './palette';
import { effectiveColor, type PaletteVariant } from './paletteVariant';

function isTransparent(color: Color): boolean {
  return (color & 0xff) === 0;
}

/** The first slot whose base colour is exactly this colour, or −1. */
export function indexOfColor(palette: Palette, color: Color): number {
  return palette.colors.indexOf(color >>> 0);
}

/** The first slot (slot 0 included) that shows exactly this colour under the variant, or −1. */
export function indexOfEffectiveColor(palette: Palette, variant: PaletteVariant | null, color: Color): number {
  if (!variant) return indexOfColor(palette, color);
  const target = color >>> 0;
  for (let slot = 0; slot < palette.colors.length; slot++) {
    if (effectiveColor(palette, variant, slot) === target) return slot;
  }
  return -1;
}

/**
 * The opaque or translucent slot closest to a colour by squared RGBA distance
 * over the base colours; the lower slot wins a tie. Transparent colours, and
 * palettes without colours, give slot 0.
 */
export function nearestColorIndex(palette: Palette, color: Color): number {
  if (isTransparent(color)) return 0;
  let best = 0;
  let bestDistance = Infinity;
  for (let slot = 1; slot < palette.colors.length; slot++) {
    const distance = colorDistanceSq(palette.colors[slot], color);
    if (distance < bestDistance) {
      best = slot;
      bestDistance = distance;
    }
  }
  return best;
}

/**
 * The slot holding exactly this colour, appending it to the palette when no
 * slot does; −1 (and the palette untouched) when the palette is full. Names
 * and cells are not lengthened: the per-slot views pad them.
 */
export function findOrAddColor(palette: Palette, color: Color): number {
  if (isTransparent(color)) return 0;
  const existing = indexOfColor(palette, color);
  if (existing >= 0) return existing;
  if (palette.colors.length >= paletteSlotLimit) return -1;
  palette.colors.push(color >>> 0);
  return palette.colors.length - 1;
}
