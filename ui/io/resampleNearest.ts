/**
 * An RGBA picture resampled to another size by taking, for each new pixel, the source pixel under
 * its centre: no smoothing, so pixel art stays crisp and halving takes every other pixel.
 */
export function resampleNearest(
  source: ArrayLike<number>,
  width: number,
  height: number,
  newWidth: number,
  newHeight: number,
): Uint8Array {
  const out = new Uint8Array(newWidth * newHeight * 4);
  for (let y = 0; y < newHeight; y++) {
    const sy = Math.min(height - 1, Math.floor(((y + 0.5) * height) / newHeight));
    for (let x = 0; x < newWidth; x++) {
      const sx = Math.min(width - 1, Math.floor(((x + 0.5) * width) / newWidth));
      const from = (sy * width + sx) * 4;
      const to = (y * newWidth + x) * 4;
      out[to] = source[from] ?? 0;
      out[to + 1] = source[from + 1] ?? 0;
      out[to + 2] = source[from + 2] ?? 0;
      out[to + 3] = source[from + 3] ?? 0;
    }
  }
  return out;
}
