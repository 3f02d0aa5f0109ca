/** Scales tried from the largest down; the first whose blocks are all flat wins. */
const candidateScales = [10, 8, 4, 2] as const;
/** A picture that would shrink below this many pixels a side is not taken for upscaled art. */
const minScaledSide = 8;

/** Whether every scale × scale block repeats its top-left pixel in all four channels. */
function blocksAreFlat(pixels: Uint32Array, width: number, height: number, scale: number): boolean {
  for (let y = 0; y < height; y++) {
    const row = y * width;
    const blockRow = (y - (y % scale)) * width;
    for (let x = 0; x < width; x++) {
      if (pixels[row + x] !== pixels[blockRow + x - (x % scale)]) return false;
    }
  }
  return true;
}

/**
 * The factor by which pixel art was blown up (10, 8, 4 or 2), found when the picture divides
 * into equal blocks of that size and still keeps at least 8 × 8 pixels once shrunk; 1 otherwise.
 */
export function detectPixelScale(rgba: Uint8Array, width: number, height: number): number {
  if (!(width > 0 && height > 0) || rgba.length < width * height * 4) return 1;
  // Whole pixels compare as one number each; only the equality of those numbers matters, not their byte order.
  const pixels =
    rgba.byteOffset % 4 === 0
      ? new Uint32Array(rgba.buffer, rgba.byteOffset, width * height)
      : new Uint32Array(rgba.slice(0, width * height * 4).buffer);
  for (const scale of candidateScales) {
    if (width % scale !== 0 || height % scale !== 0) continue;
    if (width / scale < minScaledSide || height / scale < minScaledSide) continue;
    if (blocksAreFlat(pixels, width, height, scale)) return scale;
  }
  return 1;
}
