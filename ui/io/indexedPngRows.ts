/*
 * The image data of an indexed PNG before compression: each row led by filter type 0 (none) and
 * its colour indices packed at 1, 2, 4 or 8 bits, leftmost pixel in the highest bits. Prediction
 * filters help smooth colour, not indices, whose neighbouring values say nothing about each other;
 * unfiltered rows of pixel art repeat, which deflate finds directly.
 */

/** The fewest bits per pixel that hold every index of a table of that many colours. */
export function indexBitDepth(colorCount: number): 1 | 2 | 4 | 8 {
  if (colorCount <= 2) return 1;
  if (colorCount <= 4) return 2;
  if (colorCount <= 16) return 4;
  return 8;
}

/** The rows of the indices (one per pixel, `width` per row) at `bitDepth` bits each, every row led by its filter byte. */
export function indexedScanlines(indices: Uint8Array, width: number, height: number, bitDepth: 1 | 2 | 4 | 8): Uint8Array {
  const rowBytes = Math.ceil((width * bitDepth) / 8);
  const out = new Uint8Array(height * (rowBytes + 1));
  if (bitDepth === 8) {
    for (let y = 0; y < height; y++) out.set(indices.subarray(y * width, (y + 1) * width), y * (rowBytes + 1) + 1);
    return out;
  }
  const perByte = 8 / bitDepth;
  for (let y = 0; y < height; y++) {
    const row = y * width;
    let at = y * (rowBytes + 1) + 1;
    for (let x = 0; x < width; x += perByte) {
      let byte = 0;
      for (let k = 0; k < perByte; k++) byte = (byte << bitDepth) | (x + k < width ? indices[row + x + k] : 0);
      out[at++] = byte;
    }
  }
  return out;
}
