/** One block of a PSD's image-resource section. */
export interface ImageResourceBlock {
  id: number;
  /** Offset of the 16-bit id in the file. */
  idAt: number;
  /** Offset and length of the resource's data. */
  dataAt: number;
  dataLength: number;
}

/**
 * The blocks of the image-resource section, walked from its start (after the 26-byte header and
 * the colour-mode data); null when the file is not a PSD or the section does not hold whole
 * blocks. Reads lengths only, so a file that claims huge sizes costs nothing.
 */
export function listImageResources(psd: Uint8Array): ImageResourceBlock[] | null {
  if (psd.length < 30 || String.fromCharCode(...psd.subarray(0, 4)) !== '8BPS') return null;
  const view = new DataView(psd.buffer, psd.byteOffset, psd.byteLength);
  const sectionLengthAt = 30 + view.getUint32(26, false);
  if (sectionLengthAt + 4 > psd.length) return null;
  const start = sectionLengthAt + 4;
  const end = start + view.getUint32(sectionLengthAt, false);
  if (end > psd.length) return null;
  const blocks: ImageResourceBlock[] = [];
  let at = start;
  while (at < end) {
    if (at + 7 > end || String.fromCharCode(...psd.subarray(at, at + 4)) !== '8BIM') return null;
    const idAt = at + 4;
    const nameLength = psd[at + 6];
    // The name (its length byte included) is padded to an even length.
    const lengthAt = at + 6 + ((nameLength + 2) & ~1);
    if (lengthAt + 4 > end) return null;
    const dataLength = view.getUint32(lengthAt, false);
    const dataAt = lengthAt + 4;
    const next = dataAt + dataLength + (dataLength & 1);
    if (dataAt + dataLength > end) return null;
    blocks.push({ id: view.getUint16(idAt, false), idAt, dataAt, dataLength });
    at = next;
  }
  return blocks;
}
