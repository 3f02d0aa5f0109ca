import type { DeformerParams } from '../document/deformer';
import { warpPixels } from './warpPixels';

/**
 * The buffer warped by the parameters; with a mask only the masked pixels
 * are lifted and warped, and they land over the untouched rest, which shows
 * wherever the warped selection is empty (the place it left included, unless
 * the warp covers it again). An empty mask changes nothing.
 */
export function deformPixels(
  pixels: Uint8Array,
  width: number,
  height: number,
  params: DeformerParams,
  mask?: Uint8Array | null,
): Uint8Array {
  if (!mask) return warpPixels(pixels, width, height, params);
  if (!mask.some((cell) => cell !== 0)) return pixels.slice();
  const lifted = new Uint8Array(pixels.length);
  const rest = pixels.slice();
  for (let i = 0; i < pixels.length; i++) {
    if (mask[i] === 0) continue;
    lifted[i] = pixels[i];
    rest[i] = 0;
  }
  const warped = warpPixels(lifted, width, height, params);
  for (let i = 0; i < rest.length; i++) {
    if (warped[i] !== 0) rest[i] = warped[i];
  }
  return rest;
}
