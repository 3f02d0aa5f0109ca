import { nextTask } from './nextTask';

/**
 * The pieces of a long write made a few milliseconds' worth at a time, each run of them in its own
 * task, so that background work such as a recovery copy of a large document never holds the page
 * for longer than `sliceMs` between two chances to handle input and paint. A piece is the caller's
 * only until it asks for the next, as the maker's pieces are.
 */
export async function* piecesBetweenTasks(pieces: Iterable<Uint8Array>, sliceMs = 8): AsyncGenerator<Uint8Array> {
  let sliceStart = performance.now();
  for (const piece of pieces) {
    yield piece;
    if (performance.now() - sliceStart >= sliceMs) {
      await nextTask();
      sliceStart = performance.now();
    }
  }
}
