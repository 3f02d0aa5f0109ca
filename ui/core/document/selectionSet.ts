import { PixelSelection } from './pixelSelection';
import type { Rect } from './rect';

/**
 * The live selection: one "x,y" key per selected pixel of the canvas. No
 * selection is null, never an empty set, wherever a function here could
 * produce an empty result. The selections these functions make are
 * `PixelSelection`s, which keep a mask and read as such a set.
 */
export type SelectionSet = Set<string>;

export type SelectionMode = 'new' | 'add' | 'subtract' | 'intersect';

/** The key of a pixel in a `SelectionSet`: decimal x, a comma and decimal y. */
export function pixelKey(x: number, y: number): string {
  return `${x},${y}`;
}

/** The selection as a mask, or null when it holds a key that names no pixel (such sets are combined key by key). */
function asPixelSelection(selection: ReadonlySet<string>): PixelSelection | null {
  return selection instanceof PixelSelection ? selection : PixelSelection.fromKeys(selection);
}

function intersection(a: Rect, b: Rect): Rect {
  const x = Math.max(a.x, b.x);
  const y = Math.max(a.y, b.y);
  return { x, y, w: Math.max(0, Math.min(a.x + a.w, b.x + b.w) - x), h: Math.max(0, Math.min(a.y + a.h, b.y + b.h) - y) };
}

function union(a: Rect, b: Rect): Rect {
  if (a.w === 0 || a.h === 0) return b;
  if (b.w === 0 || b.h === 0) return a;
  const x = Math.min(a.x, b.x);
  const y = Math.min(a.y, b.y);
  return { x, y, w: Math.max(a.x + a.w, b.x + b.w) - x, h: Math.max(a.y + a.h, b.y + b.h) - y };
}

/** Calls `visit` with the index in `bits` (over `box`) of each selected pixel of the selection inside that box. */
function forEachSelectedIn(selection: PixelSelection, box: Rect, visit: (index: number) => void): void {
  const own = selection.box;
  const mask = selection.mask;
  const area = intersection(own, box);
  for (let y = area.y; y < area.y + area.h; y++) {
    const source = (y - own.y) * own.w - own.x;
    const target = (y - box.y) * box.w - box.x;
    for (let x = area.x; x < area.x + area.w; x++) if (mask[source + x] !== 0) visit(target + x);
  }
}

/** Two masks combined by the mode; null when nothing is left. */
function combineMasks(current: PixelSelection | null, added: PixelSelection, mode: SelectionMode): PixelSelection | null {
  let result: PixelSelection;
  if (mode === 'new' || !current) {
    result = mode === 'new' || mode === 'add' ? added.copy() : new PixelSelection({ x: 0, y: 0, w: 0, h: 0 }, new Uint8Array(0), 0);
  } else if (mode === 'add') {
    const box = union(current.box, added.box);
    const bits = new Uint8Array(box.w * box.h);
    forEachSelectedIn(current, box, (index) => (bits[index] = 1));
    forEachSelectedIn(added, box, (index) => (bits[index] = 1));
    result = new PixelSelection(box, bits);
  } else if (mode === 'subtract') {
    const box = current.box;
    const bits = current.mask.slice();
    forEachSelectedIn(added, box, (index) => (bits[index] = 0));
    result = new PixelSelection(box, bits);
  } else {
    const box = intersection(current.box, added.box);
    const bits = new Uint8Array(box.w * box.h);
    const inCurrent = new Uint8Array(box.w * box.h);
    forEachSelectedIn(current, box, (index) => (inCurrent[index] = 1));
    forEachSelectedIn(added, box, (index) => (bits[index] = inCurrent[index]));
    result = new PixelSelection(box, bits);
  }
  return result.size > 0 ? result : null;
}

/** The selection after adding `added` in the given mode; null when nothing is left. */
export function combineSelection(
  current: ReadonlySet<string> | null,
  added: ReadonlySet<string>,
  mode: SelectionMode,
): SelectionSet | null {
  const currentMask = current && asPixelSelection(current);
  const addedMask = asPixelSelection(added);
  if (addedMask && (!current || currentMask)) return combineMasks(currentMask, addedMask, mode);
  let result: SelectionSet;
  if (mode === 'new' || !current) {
    result = mode === 'new' || mode === 'add' ? new Set(added) : new Set();
  } else if (mode === 'add') {
    result = new Set(current);
    for (const key of added) result.add(key);
  } else if (mode === 'subtract') {
    result = new Set([...current].filter((key) => !added.has(key)));
  } else {
    result = new Set([...current].filter((key) => added.has(key)));
  }
  return result.size > 0 ? result : null;
}

/** Every canvas pixel that the selection does not hold, in row order; null when none is left. */
export function invertedSelection(
  selection: ReadonlySet<string> | null,
  width: number,
  height: number,
): SelectionSet | null {
  if (!selection) return width * height > 0 ? PixelSelection.all(width, height) : null;
  const mask = asPixelSelection(selection);
  if (mask) {
    const held = mask.canvasMask(width, height);
    const bits = new Uint8Array(width * height).fill(1);
    if (held) for (let i = 0; i < bits.length; i++) bits[i] = 1 - held[i];
    const inverted = new PixelSelection({ x: 0, y: 0, w: width, h: height }, bits);
    return inverted.size > 0 ? inverted : null;
  }
  const result: SelectionSet = new Set();
  for (let y = 0; y < height; y++) {
    for (let x = 0; x < width; x++) {
      const key = pixelKey(x, y);
      if (!selection.has(key)) result.add(key);
    }
  }
  return result.size > 0 ? result : null;
}
