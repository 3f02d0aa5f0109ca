import type { TileMode } from '../../document/document';
import { wrappedPixelIndex } from '../../raster/tileWrap';
import { skipPixel, type Ink } from './ditherInk';

/**
 * The pixels with the 4-connected region of the seed filled: the pixels
 * whose sample value equals the seed's, within the mask, reaching across an
 * edge on a wrapping axis. Each region pixel gets the ink's value there (a
 * skip leaves it), else the slot. The sample is only read, so several floods
 * over the same sample each see it as it was. A masked-out seed changes nothing.
 */
export function floodFill(
  pixels: Uint8Array,
  sample: Uint8Array,
  width: number,
  height: number,
  x: number,
  y: number,
  slot: number,
  mask?: Uint8Array | null,
  ink?: Ink | null,
  tileMode?: TileMode | null,
): Uint8Array {
  const out = pixels.slice();
  const seed = y * width + x;
  if (mask && mask[seed] === 0) return out;
  const target = sample[seed];
  const visited = new Uint8Array(width * height);
  const stack = [seed];
  visited[seed] = 1;
  while (stack.length > 0) {
    const at = stack.pop() as number;
    const px = at % width;
    const py = (at - px) / width;
    const value = ink ? ink(px, py) : slot;
    if (value !== skipPixel) out[at] = value;
    for (const [nx, ny] of [
      [px + 1, py],
      [px - 1, py],
      [px, py + 1],
      [px, py - 1],
    ]) {
      const next = wrappedPixelIndex(nx, ny, width, height, tileMode);
      if (next < 0 || visited[next] || sample[next] !== target || (mask && mask[next] === 0)) continue;
      visited[next] = 1;
      stack.push(next);
    }
  }
  return out;
}
