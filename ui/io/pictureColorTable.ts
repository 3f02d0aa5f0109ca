/*
 * The distinct colours of a straight RGBA picture, as a table of at most 256 entries with each
 * pixel's index into it: what an indexed PNG stores. Every distinct RGBA value gets its own entry,
 * fully transparent ones with different colour bytes included, so the pixels read back exactly as
 * given.
 */

/** The largest colour table an indexed PNG holds. */
export const maxTableColors = 256;

export interface PictureColorTable {
  /** The colours, four bytes (RGBA) each; the translucent ones first. */
  colors: Uint8Array;
  /** How many leading entries are not opaque: the only ones whose alpha a PNG must list. */
  translucentCount: number;
  /** Per pixel, its colour's entry. */
  indices: Uint8Array;
}

/** The picture's pixels as 32-bit values, one per pixel (in the machine's byte order). */
function pixelWords(rgba: Uint8Array): Uint32Array {
  if (rgba.byteOffset % 4 === 0) return new Uint32Array(rgba.buffer, rgba.byteOffset, rgba.length >> 2);
  return new Uint32Array(rgba.slice().buffer);
}

/**
 * The picture's colour table and indices; null as soon as a picture has more than 256 distinct
 * colours. The table lists the translucent colours first, each group in order of first appearance.
 */
export function pictureColorTable(rgba: Uint8Array): PictureColorTable | null {
  const words = pixelWords(rgba);
  const firstSeen = new Map<number, number>();
  const seenWords: number[] = [];
  const found = new Uint8Array(words.length);
  let lastWord = 0;
  let lastEntry = -1;
  for (let i = 0; i < words.length; i++) {
    const word = words[i];
    if (word !== lastWord || lastEntry < 0) {
      let entry = firstSeen.get(word);
      if (entry === undefined) {
        if (seenWords.length === maxTableColors) return null;
        entry = seenWords.length;
        firstSeen.set(word, entry);
        seenWords.push(word);
      }
      lastWord = word;
      lastEntry = entry;
    }
    found[i] = lastEntry;
  }

  // Reorder: translucent entries first, so the table of alphas ends where the opaque ones begin.
  const seenBytes = new Uint8Array(Uint32Array.from(seenWords).buffer);
  const isOpaque = (entry: number) => seenBytes[entry * 4 + 3] === 255;
  const order = seenWords.map((_, entry) => entry).sort((a, b) => Number(isOpaque(a)) - Number(isOpaque(b)) || a - b);
  const remap = new Uint8Array(maxTableColors);
  const colors = new Uint8Array(order.length * 4);
  order.forEach((entry, position) => {
    remap[entry] = position;
    colors.set(seenBytes.subarray(entry * 4, entry * 4 + 4), position * 4);
  });
  const translucentCount = order.filter((entry) => !isOpaque(entry)).length;
  const isIdentity = order.every((entry, position) => entry === position);
  const indices = isIdentity ? found : found.map((entry) => remap[entry]);
  return { colors, translucentCount, indices };
}
