/**
 * The pixels where the mask is set, 0 elsewhere, as a new buffer; the very
 * same buffer when there is no mask, so unclipped layers are never copied.
 */
export function maskPixels(pixels: Uint8Array, mask: Uint8Array | null): Uint8Array {
  if (!mask) return pixels;
  const out = new Uint8Array(pixels.length);
  for (let i = 0; i < pixels.length; i++) if (mask[i]) out[i] = pixels[i];
  return out;
}
