/**
 * How many times each stored image's bytes were written in place. Pixel
 * buffers are changed in place (by pixel steps, strokes and moves), so a
 * reader that keeps results per image, like the editor's render cache, cannot
 * tell from a buffer's identity whether its bytes changed; it can tell from
 * this count at the cost of one look-up, however large the document. Every
 * code path that writes the bytes of a stored image in place notes the write
 * here (and says so first through `beforeImageWrite`). A buffer made anew
 * needs no note: its identity already differs.
 */
const writeCounts = new WeakMap<Uint8Array, number>();
let writesSoFar = 0;

export function noteImageWrite(pixels: Uint8Array): void {
  writeCounts.set(pixels, (writeCounts.get(pixels) ?? 0) + 1);
  writesSoFar++;
}

/** The in-place writes noted so far, of any buffer: while it stays, no stored image was written in place. */
export function imageWritesSoFar(): number {
  return writesSoFar;
}

/** The number of in-place writes noted for the buffer; 0 for a buffer never written in place. */
export function imageWriteCount(pixels: Uint8Array): number {
  return writeCounts.get(pixels) ?? 0;
}

/**
 * Readers that must go on seeing images as they were when they began (a
 * save taking its pieces while the document is being edited), each told of
 * an in-place write before it happens.
 */
const writeWatchers = new Set<(pixels: Uint8Array) => void>();

/**
 * Every code path that writes the bytes of a stored image in place calls
 * this first, before any of its bytes change; `noteImageWrite` follows the
 * write.
 */
export function beforeImageWrite(pixels: Uint8Array): void {
  for (const watcher of writeWatchers) watcher(pixels);
}

/** Tells `watcher` of every in-place write before it happens, until the answered function is called. */
export function watchImageWrites(watcher: (pixels: Uint8Array) => void): () => void {
  writeWatchers.add(watcher);
  return () => writeWatchers.delete(watcher);
}
