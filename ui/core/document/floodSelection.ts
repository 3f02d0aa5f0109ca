import type { TileMode } from './document';
import { maskSelection } from './pixelSelections';
import type { SelectionSet } from './selectionSet';
import { wrappedPixelIndex } from '../raster/tileWrap';

/** Right, left, below, above. */
const neighbourSteps = [1, 0, -1, 0, 0, 1, 0, -1];

/**
 * The 4-connected region from (x, y) whose indices are in `slots`; an empty
 * set when the start is off the canvas or does not match. On the axes that
 * the tile mode wraps the region continues across the edge.
 */
export function floodSelection(
  pixels: Uint8Array,
  width: number,
  height: number,
  x: number,
  y: number,
  slots: ReadonlySet<number>,
  mode?: TileMode | null,
): SelectionSet {
  if (x < 0 || x >= width || y < 0 || y >= height) return new Set();
  const taken = new Uint8Array(width * height);
  const stack = [y * width + x];
  while (stack.length > 0) {
    const index = stack.pop() as number;
    if (taken[index] || !slots.has(pixels[index])) continue;
    taken[index] = 1;
    const px = index % width;
    const py = (index - px) / width;
    for (let k = 0; k < neighbourSteps.length; k += 2) {
      const neighbour = wrappedPixelIndex(px + neighbourSteps[k], py + neighbourSteps[k + 1], width, height, mode);
      if (neighbour >= 0 && !taken[neighbour]) stack.push(neighbour);
    }
  }
  return maskSelection(taken, width, height);
}

/** The 4-connected region of the index found at (x, y); an empty set off the canvas. */
export function magicWandSelection(
  pixels: Uint8Array,
  width: number,
  height: number,
  x: number,
  y: number,
  mode?: TileMode | null,
): SelectionSet {
  if (x < 0 || x >= width || y < 0 || y >= height) return new Set();
  return floodSelection(pixels, width, height, x, y, new Set([pixels[y * width + x]]), mode);
}
