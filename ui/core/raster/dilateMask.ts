import type { TileMode } from '../document/document';
import type { OutlineShape } from '../document/layer';
import { wrappedPixelIndex } from './tileWrap';

/** Neighbour offsets (dx, dy pairs) through which a set cell grows, per outline shape. */
const dilationKernels: ReadonlyMap<OutlineShape, readonly number[]> = new Map([
  ['square', [-1, -1, 0, -1, 1, -1, -1, 0, 1, 0, -1, 1, 0, 1, 1, 1]],
  // Edge neighbours only, so a wide outline grows as a diamond.
  ['circle', [0, -1, -1, 0, 1, 0, 0, 1]],
  ['horizontal', [-1, 0, 1, 0]],
  ['vertical', [0, -1, 0, 1]],
]);

/**
 * Grows a mask by `steps` rings: in each step a cell becomes set when a
 * neighbour of the shape's kernel was set before the step. Neighbours off a
 * non-wrapping edge count as not set; under a tile mode they wrap.
 */
export function dilateMask(
  mask: Uint8Array,
  width: number,
  height: number,
  shape: OutlineShape,
  steps: number,
  mode?: TileMode | null,
): Uint8Array {
  const kernel = dilationKernels.get(shape) ?? [];
  let current = mask.slice();
  for (let step = 0; step < steps; step++) {
    const next = current.slice();
    for (let y = 0; y < height; y++) {
      for (let x = 0; x < width; x++) {
        const index = y * width + x;
        if (current[index]) continue;
        for (let k = 0; k < kernel.length; k += 2) {
          const neighbour = wrappedPixelIndex(x + kernel[k], y + kernel[k + 1], width, height, mode);
          if (neighbour >= 0 && current[neighbour]) {
            next[index] = 1;
            break;
          }
        }
      }
    }
    current = next;
  }
  return current;
}
