import { PixelSelection } from './pixelSelection';
import type { SelectionSet } from './selectionSet';

/** The pixels that pass the test, as a mask of the canvas. */
function selectWhere(width: number, height: number, passes: (index: number) => boolean): SelectionSet {
  const bits = new Uint8Array(width * height);
  let count = 0;
  for (let i = 0; i < bits.length; i++) {
    if (passes(i)) {
      bits[i] = 1;
      count++;
    }
  }
  return new PixelSelection({ x: 0, y: 0, w: width, h: height }, bits, count);
}

/** Every non-zero pixel; an empty set when there is none. */
export function opaqueSelection(pixels: Uint8Array, width: number, height: number): SelectionSet {
  return selectWhere(width, height, (i) => pixels[i] !== 0);
}

/** Every pixel holding the slot. */
export function indexSelection(pixels: Uint8Array, width: number, height: number, slot: number): SelectionSet {
  return selectWhere(width, height, (i) => pixels[i] === slot);
}

/** Every pixel whose slot is listed; an empty set for an empty list. */
export function indicesSelection(
  pixels: Uint8Array,
  width: number,
  height: number,
  slots: Iterable<number>,
): SelectionSet {
  const wanted = new Uint8Array(256);
  for (const slot of slots) if (slot >= 0 && slot < 256) wanted[slot] = 1;
  return selectWhere(width, height, (i) => wanted[pixels[i]] === 1);
}

/** Every pixel whose mask byte is set. */
export function maskSelection(mask: Uint8Array, width: number, height: number): SelectionSet {
  return PixelSelection.ofCanvasMask(mask, width, height);
}
