import { imageWriteCount } from '../document/imageWrites';
import type { PaintEntry } from './paintEntries';

const serials = new WeakMap<Uint8Array, number>();
let lastSerial = 0;

function serialOf(pixels: Uint8Array): number {
  let serial = serials.get(pixels);
  if (serial === undefined) serials.set(pixels, (serial = ++lastSerial));
  return serial;
}

/**
 * What a paint list blends, as a text: each entry's pixel buffer (by identity, never reused), the
 * number of times it was written in place, and its opacity, bottom first. Two lists with the same
 * key blend to the same picture over the same colours, so a frame whose layers show the very same
 * pictures as another's (a held drawing, a loop of linked cels) can take that frame's composite.
 * Pixels made anew for a frame (a clip mask's cut, a part's render) get a new buffer each time, so
 * such a list never matches another.
 */
export function paintListKey(entries: readonly PaintEntry[]): string {
  let key = '';
  for (const { pixels, opacity } of entries) key += `${serialOf(pixels)}.${imageWriteCount(pixels)}@${opacity} `;
  return key;
}
