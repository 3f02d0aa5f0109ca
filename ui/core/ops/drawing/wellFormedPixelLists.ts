/*
 * The pixel lists of drawPixels ops whose every entry was found to be {x, y, color} with integer
 * coordinates that a 32-bit integer holds and a colour that is neither a record, a list nor a text
 * beyond the op text limit, each kept with its coordinates and its colours read out. Such a list
 * holds no text the op's text limit refuses and no entry drawPixels refuses for its shape, so
 * neither check reads it again and the op reads the read-out instead of the entries: a large agent
 * request prepares its lists a slice at a time between frames, and the op then only places the
 * pixels. A list is prepared as it came in a request, which nothing changes afterwards; a list
 * that fails is left as it is and refused by the op itself, with its own words.
 */

/** A well-formed list's entries read out: the k-th entry is at (columns[k], rows[k]) in colour colors[colorOf[k]]. */
export interface PreparedPixels {
  readonly columns: Int32Array;
  readonly rows: Int32Array;
  readonly colorOf: Uint32Array;
  /** The distinct colour values, in the order of their first entry. */
  readonly colors: readonly unknown[];
}

const prepared = new WeakMap<readonly unknown[], PreparedPixels>();

/** Keeps the read-out of a list whose every entry `preparePixelEntries` (`checkPixelEntries.ts`) passed. */
export function notePreparedPixels(list: readonly unknown[], pixels: PreparedPixels): void {
  prepared.set(list, pixels);
}

/** The read-out of a list found well formed whole; undefined for any other value. */
export function preparedPixels(value: unknown): PreparedPixels | undefined {
  return Array.isArray(value) ? prepared.get(value) : undefined;
}
