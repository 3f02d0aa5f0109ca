import { pixelKey, type SelectionSet } from './selectionSet';

/** The keys of the pixels that pass the test, in row order. */
function selectWhere(width: number, height: number, passes: (index: number) => boolean): SelectionSet {
  const selection: SelectionSet = new Set();
  for (let y = 0; y < height; y++) {
    for (let x = 0; x < width; x++) {
      if (passes(y * width + x)) selection.add(pixelKey(x, y));
    }
  }
  return selection;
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
  const wanted = new Set(slots);
  return selectWhere(width, height, (i) => wanted.has(pixels[i]));
}

/** Every pixel whose mask byte is set. */
export function maskSelection(mask: Uint8Array, width: number, height: number): SelectionSet {
  return selectWhere(width, height, (i) => mask[i] !== 0);
}
