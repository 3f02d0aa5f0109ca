import type { HexColor } from '../core/document/color';

/** A colour's alpha as a percentage 0..100 (halves up); a colour without alpha digits is opaque. */
export function opacityPercent(color: HexColor): number {
  const alpha = color.length === 9 ? parseInt(color.slice(7), 16) : 255;
  return Math.round((alpha / 255) * 100);
}

/** The colour's "#rrggbb" part with the alpha byte of a percentage (halves up); no alpha digits when opaque. */
export function withOpacity(color: HexColor, percent: number): HexColor {
  const alpha = Math.min(255, Math.max(0, Math.round((percent * 255) / 100)));
  const rgb = color.slice(0, 7).toLowerCase();
  return alpha === 255 ? rgb : rgb + alpha.toString(16).padStart(2, '0');
}
