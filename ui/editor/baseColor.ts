import { formatHexColor, parseHexColor, type HexColor } from '../core/document/color';
import type { Palette } from '../core/document/palette';
import { indexOfEffectiveColor } from '../core/document/paletteColorLookup';
import { activeVariant } from '../core/document/paletteVariant';

/**
 * The colour painting writes for a chosen colour. While a palette variant is
 * active the user picks among the colours it shows, but pixels hold slots of
 * the base palette: the chosen colour becomes the base colour of the first
 * slot 1.. that shows it. Any other colour, and "transparent", stays.
 */
export function baseColorOf(palette: Palette, color: HexColor): HexColor {
  const variant = activeVariant(palette);
  if (!variant || color === 'transparent') return color;
  const slot = indexOfEffectiveColor(palette, variant, parseHexColor(color));
  return slot >= 1 ? formatHexColor(palette.colors[slot]) : color;
}
