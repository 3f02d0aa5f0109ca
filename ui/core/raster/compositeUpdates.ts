import { imageWriteCount } from '../document/imageWrites';
import type { Rect } from '../document/rect';

/** How one composite picture differs from the one it followed: only inside `changed`. */
export interface CompositeUpdate {
  previous: Uint8Array;
  /** The in-place write count of `previous` when `next` was made from it (`imageWriteCount`). */
  previousWrites: number;
  changed: Rect;
}

// Keyed weakly: a picture nobody holds any more takes its note with it.
const updates = new WeakMap<Uint8Array, CompositeUpdate>();

/**
 * Notes that `next` holds the pixels of `previous` everywhere outside
 * `changed`, so that a view holding `previous` (as it was then: a buffer
 * written again in place says so through `noteImageWrite`) may copy only
 * that rectangle.
 */
export function noteCompositeUpdate(next: Uint8Array, previous: Uint8Array, changed: Rect): void {
  updates.set(next, { previous, previousWrites: imageWriteCount(previous), changed });
}

/** How `next` differs from the picture it followed, when that was noted. */
export function compositeUpdate(next: Uint8Array): CompositeUpdate | undefined {
  return updates.get(next);
}
