import { colorDistanceSq, type Color } from './color';

/**
 * The slots whose colour lies within the tolerance of the slot's colour, the
 * slot itself always included. The distance is the RGBA distance halved, so
 * it runs from 0 to 255; a tolerance of 0 or less gives only the slot, even
 * when another slot holds the very same colour.
 */
export function similarColorIndices(colors: readonly Color[], slot: number, tolerance: number): Set<number> {
  const similar = new Set([slot]);
  if (tolerance <= 0) return similar;
  const reference = colors[slot] ?? 0;
  colors.forEach((color, other) => {
    if (Math.sqrt(colorDistanceSq(color, reference)) / 2 <= tolerance) similar.add(other);
  });
  return similar;
}
