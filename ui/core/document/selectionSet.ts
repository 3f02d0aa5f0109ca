/**
 * The live selection: one "x,y" key per selected pixel of the canvas. No
 * selection is null, never an empty set, wherever a function here could
 * produce an empty result.
 */
export type SelectionSet = Set<string>;

export type SelectionMode = 'new' | 'add' | 'subtract' | 'intersect';

/** The key of a pixel in a `SelectionSet`: decimal x, a comma and decimal y. */
export function pixelKey(x: number, y: number): string {
  return `${x},${y}`;
}

/** The selection after adding `added` in the given mode; null when nothing is left. */
export function combineSelection(
  current: ReadonlySet<string> | null,
  added: ReadonlySet<string>,
  mode: SelectionMode,
): SelectionSet | null {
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
  const result: SelectionSet = new Set();
  for (let y = 0; y < height; y++) {
    for (let x = 0; x < width; x++) {
      const key = pixelKey(x, y);
      if (!selection?.has(key)) result.add(key);
    }
  }
  return result.size > 0 ? result : null;
}
