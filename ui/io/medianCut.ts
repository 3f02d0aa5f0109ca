import type { Color } from '../core/document/color';
import { roundHalfUp } from '../core/raster/roundHalfUp';

export interface MedianCut {
  /** Every colour to the representative of its box. */
  map: Map<Color, Color>;
  /** The representatives, in the order of the boxes' first-seen colours, each once. */
  palette: Color[];
}

interface Box {
  /** Colours with their first-seen position. */
  colors: { color: Color; seen: number }[];
  /** Its widest channel, worked out once: a box does not change until it is split. */
  widest: { channel: number; extent: number };
}

function boxOf(colors: { color: Color; seen: number }[]): Box {
  return { colors, widest: widestChannel(colors) };
}

/** The byte of a channel: 0 red, 1 green, 2 blue, 3 alpha. */
function channel(color: Color, which: number): number {
  return (color >>> (24 - which * 8)) & 255;
}

/** The channel with the largest spread over the box (the earlier channel on a tie) and that spread. */
function widestChannel(colors: readonly { color: Color }[]): { channel: number; extent: number } {
  let best = { channel: 0, extent: -1 };
  for (let which = 0; which < 4; which++) {
    let low = 255;
    let high = 0;
    for (const { color } of colors) {
      const value = channel(color, which);
      if (value < low) low = value;
      if (value > high) high = value;
    }
    if (high - low > best.extent) best = { channel: which, extent: high - low };
  }
  return best;
}

/**
 * Reduces colours to at most maxColors representatives by splitting the box with the widest
 * channel at its pixel-weighted median, until there are enough boxes or none can be split. A
 * colour missing from the counts weighs 1.
 */
export function medianCut(colors: readonly Color[], counts: ReadonlyMap<Color, number>, maxColors: number): MedianCut {
  const weight = (color: Color) => counts.get(color) ?? 1;
  let boxes: Box[] = colors.length === 0 ? [] : [boxOf(colors.map((color, seen) => ({ color, seen })))];
  while (boxes.length < maxColors) {
    let chosen = -1;
    let chosenChannel = 0;
    let chosenExtent = 0;
    boxes.forEach((box, index) => {
      const { widest } = box;
      if (widest.extent > chosenExtent) {
        chosen = index;
        chosenChannel = widest.channel;
        chosenExtent = widest.extent;
      }
    });
    if (chosen < 0) break;
    const sorted = boxes[chosen].colors
      .slice()
      .sort((a, b) => channel(a.color, chosenChannel) - channel(b.color, chosenChannel) || a.color - b.color);
    const total = sorted.reduce((sum, entry) => sum + weight(entry.color), 0);
    let running = 0;
    let cut = 0;
    for (; cut < sorted.length - 1; cut++) {
      running += weight(sorted[cut].color);
      if (2 * running >= total) break;
    }
    if (cut >= sorted.length - 1) cut = sorted.length - 2;
    boxes = [
      ...boxes.slice(0, chosen),
      boxOf(sorted.slice(0, cut + 1)),
      boxOf(sorted.slice(cut + 1)),
      ...boxes.slice(chosen + 1),
    ];
  }
  const firstSeen = new Map(boxes.map((box) => [box, box.colors.reduce((low, entry) => Math.min(low, entry.seen), Infinity)]));
  boxes.sort((a, b) => firstSeen.get(a)! - firstSeen.get(b)!);
  const map = new Map<Color, Color>();
  const palette: Color[] = [];
  for (const box of boxes) {
    const sums = [0, 0, 0, 0];
    let total = 0;
    for (const { color } of box.colors) {
      const w = weight(color);
      total += w;
      for (let which = 0; which < 4; which++) sums[which] += channel(color, which) * w;
    }
    const [r, g, b, a] = sums.map((sum) => roundHalfUp(sum / total));
    const representative = ((r << 24) | (g << 16) | (b << 8) | Math.max(1, a)) >>> 0;
    for (const { color } of box.colors) map.set(color, representative);
    if (!palette.includes(representative)) palette.push(representative);
  }
  return { map, palette };
}
