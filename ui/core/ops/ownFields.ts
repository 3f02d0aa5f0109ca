import type { Color } from '../document/color';
import type { Document } from '../document/document';
import { keptState, putBack, stillAsKept, type KeptState } from './keptState';

/**
 * The fields of a document, of its palette and of each of its parts, and
 * the length of its colour list: a few references each, whatever the
 * number of frames and layers.
 */
export interface OwnFields {
  kept: readonly (readonly [object, KeptState])[];
  colors: Color[];
  colorCount: number;
}

/** The records whose own fields are kept, in a fixed order. */
function fieldHolders(document: Document): object[] {
  return [document, document.palette, ...document.clips];
}

/** Whether the document's own fields are still those kept, checked without making anything. */
function stillTheSame(document: Document, fields: OwnFields): boolean {
  const { kept, colors, colorCount } = fields;
  const { palette, clips } = document;
  if (kept.length !== 2 + clips.length || palette.colors !== colors || colors.length !== colorCount) return false;
  for (let at = 0; at < kept.length; at++) {
    const record = at === 0 ? document : at === 1 ? palette : clips[at - 2];
    if (kept[at][0] !== record || !stillAsKept(record, kept[at][1])) return false;
  }
  return true;
}

/**
 * The document's own fields as they stand: `previous` itself when nothing
 * changed, so that keeping them after every step of a long transaction
 * makes next to nothing.
 */
export function ownFieldsOf(document: Document, previous?: OwnFields): OwnFields {
  if (previous && stillTheSame(document, previous)) return previous;
  const { colors } = document.palette;
  return {
    kept: fieldHolders(document).map((record) => [record, keptState(record)] as const),
    colors,
    colorCount: colors.length,
  };
}

/**
 * Puts the fields back. Colours are only ever appended to the list in place
 * (under the "add" policy), so cutting it to its kept length restores it.
 */
export function putBackOwnFields(fields: OwnFields): void {
  for (const [record, kept] of fields.kept) putBack(record, kept);
  fields.colors.length = fields.colorCount;
}
