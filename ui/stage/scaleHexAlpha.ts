import { readHexRgb, toByte, formatHexRgb, type HexColor } from '../core/document/color';

const alphaPair = /^#?[0-9a-f]{6}([0-9a-f]{2})$/i;

/**
 * The colour with its alpha multiplied by `factor` ("#rrggbbaa"); a six-digit colour counts as
 * opaque. Onion skins fade this way with their distance from the active frame.
 */
export function scaleHexAlpha(color: HexColor, factor: number): HexColor {
  const pair = alphaPair.exec(color)?.[1];
  const alpha = pair === undefined ? 255 : parseInt(pair, 16);
  const { r, g, b } = readHexRgb(color);
  return formatHexRgb(r, g, b) + toByte(alpha * factor).toString(16).padStart(2, '0');
}
