/** Four-byte words over the whole words of the bytes, or null when the bytes do not start on a word. */
function wordsOf(bytes: Uint8Array): Uint32Array | null {
  if (bytes.byteOffset % 4 !== 0) return null;
  return new Uint32Array(bytes.buffer, bytes.byteOffset, bytes.length >>> 2);
}

/**
 * Whether the two buffers hold the same bytes. Images are compared on every
 * edit, so aligned buffers are compared four bytes at a time.
 */
export function bytesEqual(a: Uint8Array, b: Uint8Array): boolean {
  if (a === b) return true;
  if (a.length !== b.length) return false;
  let from = 0;
  const wordsA = wordsOf(a);
  const wordsB = wordsA && wordsOf(b);
  if (wordsA && wordsB) {
    for (let i = 0; i < wordsA.length; i++) if (wordsA[i] !== wordsB[i]) return false;
    from = wordsA.length * 4;
  }
  for (let i = from; i < a.length; i++) if (a[i] !== b[i]) return false;
  return true;
}

/** Whether every byte is 0, read four bytes at a time when the buffer is aligned. */
export function allZero(bytes: Uint8Array): boolean {
  let from = 0;
  const words = wordsOf(bytes);
  if (words) {
    for (let i = 0; i < words.length; i++) if (words[i] !== 0) return false;
    from = words.length * 4;
  }
  for (let i = from; i < bytes.length; i++) if (bytes[i] !== 0) return false;
  return true;
}
