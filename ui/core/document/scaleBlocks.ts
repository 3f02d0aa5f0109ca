/** The image at an integer factor: each pixel becomes a factor × factor block of the same value. */
export function scaleBlocks(pixels: Uint8Array, width: number, height: number, factor: number): Uint8Array {
  const outWidth = width * factor;
  const out = new Uint8Array(outWidth * height * factor);
  for (let y = 0; y < height; y++) {
    const row = out.subarray(y * factor * outWidth, (y * factor + 1) * outWidth);
    for (let x = 0; x < width; x++) row.fill(pixels[y * width + x], x * factor, (x + 1) * factor);
    for (let copy = 1; copy < factor; copy++) out.set(row, (y * factor + copy) * outWidth);
  }
  return out;
}
