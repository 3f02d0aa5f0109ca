import { formatHexColor, type Color, type HexColor } from '../core/document/color';
import type { ColorStatistics } from './colorStatistics';
import { medianCut } from './medianCut';

function luminance(color: Color): number {
  return 0.2126 * (color >>> 24) + 0.7152 * ((color >>> 16) & 255) + 0.0722 * ((color >>> 8) & 255);
}

/**
 * A palette of at most maxColors (1..255) colours for a picture: all of its colours when they fit,
 * else a median cut of them; dark to light, so that the strip reads like a ramp.
 */
export function extractPalette(statistics: ColorStatistics, maxColors: number): HexColor[] {
  const limit = Math.min(255, Math.max(1, Math.floor(Number.isFinite(maxColors) ? maxColors : 1)));
  const colors =
    statistics.colors.length <= limit
      ? statistics.colors.slice()
      : medianCut(statistics.colors, statistics.counts, limit).palette;
  colors.sort((a, b) => luminance(a) - luminance(b) || a - b);
  return colors.map(formatHexColor);
}
