/**
 * The bytes of the distinct pixel buffers of the records: what a step that
 * holds them keeps alive while they are out of the document.
 */
export function heldPixelBytes(records: Iterable<{ pixels: Uint8Array }>): number {
  const buffers = new Set<Uint8Array>();
  for (const { pixels } of records) buffers.add(pixels);
  let bytes = 0;
  for (const pixels of buffers) bytes += pixels.byteLength;
  return bytes;
}
