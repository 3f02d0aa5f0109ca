/**
 * The pixels carried onto a canvas of the new size, the old top-left corner
 * landing at (offsetX, offsetY); what falls off the new canvas is lost and
 * the rest of it is blank.
 */
export function resizePixels(
  pixels: Uint8Array,
  width: number,
  height: number,
  newWidth: number,
  newHeight: number,
  offsetX = 0,
  offsetY = 0,
): Uint8Array {
  const out = new Uint8Array(newWidth * newHeight);
  const startX = Math.max(0, -offsetX);
  const endX = Math.min(width, newWidth - offsetX);
  if (endX <= startX) return out;
  for (let y = Math.max(0, -offsetY); y < Math.min(height, newHeight - offsetY); y++) {
    const from = y * width;
    out.set(pixels.subarray(from + startX, from + endX), (y + offsetY) * newWidth + startX + offsetX);
  }
  return out;
}
