import type { Color } from '../core/document/color';
import { roundHalfUp } from '../core/raster/roundHalfUp';

export interface MedianCut {
  /** Every colour to the representative of its box. */
  map: Map<Color, Color>;
  /** The representatives, in the order of the boxes' first-seen colours, each once. */
  palette: Color[];
}

/**
 * A run of the shared index list. The indices are first-seen positions of colours; within every
 * box they stay in ascending order of the packed colour, which is the order ties are broken by.
 */
interface Box {
  start: number;
  end: number;
  /** The channel with the largest spread (the earlier channel on a tie) and that spread. */
  channel: number;
  extent: number;
}

/** The byte of a channel: 0 red, 1 green, 2 blue, 3 alpha. */
function channel(color: Color, which: number): number {
  return (color >>> (24 - which * 8)) & 255;
}

/** The indices 0..n-1 in ascending order of their packed colours: four stable byte passes, lowest byte first. */
function indicesByPackedValue(packed: Uint32Array): Int32Array {
  let order = new Int32Array(packed.length).map((_, index) => index);
  let spare = new Int32Array(packed.length);
  const starts = new Int32Array(256);
  for (let which = 3; which >= 0; which--) {
    starts.fill(0);
    for (const index of order) starts[channel(packed[index], which)]++;
    for (let value = 0, at = 0; value < 256; value++) [starts[value], at] = [at, at + starts[value]];
    for (const index of order) spare[starts[channel(packed[index], which)]++] = index;
    [order, spare] = [spare, order];
  }
  return order;
}

/**
 * Reduces colours to at most maxColors representatives by splitting the box with the widest
 * channel at its pixel-weighted median, until there are enough boxes or none can be split. A
 * colour missing from the counts weighs 1. Boxes are runs of one index list split in place, so a
 * split costs time in proportion to its box and no memory beyond a few typed arrays.
 */
export function medianCut(colors: readonly Color[], counts: ReadonlyMap<Color, number>, maxColors: number): MedianCut {
  const packed = Uint32Array.from(colors);
  const weights = Float64Array.from(colors, (color) => counts.get(color) ?? 1);
  const order = indicesByPackedValue(packed);
  const spare = new Int32Array(order.length);
  const boxOf = (start: number, end: number): Box => {
    const widest = { start, end, channel: 0, extent: -1 };
    for (let which = 0; which < 4; which++) {
      let low = 255;
      let high = 0;
      for (let at = start; at < end; at++) {
        const value = channel(packed[order[at]], which);
        if (value < low) low = value;
        if (value > high) high = value;
      }
      if (high - low > widest.extent) [widest.channel, widest.extent] = [which, high - low];
    }
    return widest;
  };

  /**
   * Splits the box where the colours sorted by the channel (ties by packed value) first reach half
   * the box's pixels, never after its last colour; both halves keep the packed order.
   */
  const split = (box: Box): [Box, Box] => {
    const { start, end } = box;
    const bucketWeights = new Float64Array(256);
    const bucketSizes = new Int32Array(256);
    let total = 0;
    for (let at = start; at < end; at++) {
      const value = channel(packed[order[at]], box.channel);
      bucketWeights[value] += weights[order[at]];
      bucketSizes[value]++;
      total += weights[order[at]];
    }
    // The position of the cut colour in the sorted order.
    let position = 0;
    let running = 0;
    let value = 0;
    while (2 * (running + bucketWeights[value]) < total && value < 255) {
      running += bucketWeights[value];
      position += bucketSizes[value++];
    }
    for (let at = start; at < end; at++) {
      if (channel(packed[order[at]], box.channel) !== value) continue;
      running += weights[order[at]];
      if (2 * running >= total) break;
      position++;
    }
    position = Math.min(position, end - start - 2);
    // The cut colour's bucket and its rank within the bucket.
    let cutValue = 0;
    while (position >= bucketSizes[cutValue]) position -= bucketSizes[cutValue++];
    let low = start;
    let high = 0;
    let rank = 0;
    for (let at = start; at < end; at++) {
      const index = order[at];
      const byte = channel(packed[index], box.channel);
      const first = byte < cutValue || (byte === cutValue && rank++ <= position);
      if (first) order[low++] = index;
      else spare[high++] = index;
    }
    order.set(spare.subarray(0, high), low);
    return [boxOf(start, low), boxOf(low, end)];
  };

  let boxes: Box[] = colors.length === 0 ? [] : [boxOf(0, colors.length)];
  while (boxes.length < maxColors) {
    let chosen = -1;
    let chosenExtent = 0;
    boxes.forEach((box, index) => {
      if (box.extent > chosenExtent) [chosen, chosenExtent] = [index, box.extent];
    });
    if (chosen < 0) break;
    boxes = [...boxes.slice(0, chosen), ...split(boxes[chosen]), ...boxes.slice(chosen + 1)];
  }
  return representatives(boxes, order, packed, weights);
}

/** Each box's count-weighted mean colour (alpha at least 1), boxes ordered by their earliest-seen colour. */
function representatives(boxes: Box[], order: Int32Array, packed: Uint32Array, weights: Float64Array): MedianCut {
  const firstSeen = (box: Box) => {
    let earliest = Infinity;
    for (let at = box.start; at < box.end; at++) earliest = Math.min(earliest, order[at]);
    return earliest;
  };
  const ranked = boxes.map((box) => ({ box, seen: firstSeen(box) })).sort((a, b) => a.seen - b.seen);
  const map = new Map<Color, Color>();
  const palette: Color[] = [];
  for (const { box } of ranked) {
    const sums = [0, 0, 0, 0];
    let total = 0;
    for (let at = box.start; at < box.end; at++) {
      const weight = weights[order[at]];
      total += weight;
      for (let which = 0; which < 4; which++) sums[which] += channel(packed[order[at]], which) * weight;
    }
    const [r, g, b, a] = sums.map((sum) => roundHalfUp(sum / total));
    const representative = ((r << 24) | (g << 16) | (b << 8) | Math.max(1, a)) >>> 0;
    for (let at = box.start; at < box.end; at++) map.set(packed[order[at]], representative);
    if (!palette.includes(representative)) palette.push(representative);
  }
  return { map, palette };
}
