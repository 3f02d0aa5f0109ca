import { detectPixelScale } from './detectPixelScale';
import { rgbaPixelColor } from './rgbaPixelColor';

/** A picture larger than this a side is more likely a photo or a painting to trace. */
const maxEditableSide = 512;
/** More colours than this and it is not pixel art drawn from a small palette. */
const maxEditableColors = 64;

/** Whether the picture has more colours than the limit; counting stops as soon as it is passed. */
function hasMoreColorsThan(rgba: Uint8Array, pixelCount: number, limit: number): boolean {
  const seen = new Set<number>();
  for (let at = 0; at < pixelCount * 4; at += 4) {
    // Every fully transparent pixel is the same colour 0, whatever its other channels hold.
    seen.add(rgbaPixelColor(rgba, at));
    if (seen.size > limit) return true;
  }
  return false;
}

/**
 * Whether a dropped picture looks like pixel art to edit or like a reference to draw over. A caller
 * that has already found the picture's pixel scale passes it on, sparing a pass over the picture.
 */
export function guessImportIntent(
  rgba: Uint8Array,
  width: number,
  height: number,
  pixelScale = detectPixelScale(rgba, width, height),
): 'edit' | 'reference' {
  if (pixelScale > 1) return 'edit';
  if (Math.max(width, height) > maxEditableSide) return 'reference';
  const pixelCount = Math.min(width * height, Math.floor(rgba.length / 4));
  return hasMoreColorsThan(rgba, pixelCount, maxEditableColors) ? 'reference' : 'edit';
}
