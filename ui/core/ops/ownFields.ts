import type { Color } from '../document/color';
import type { Document } from '../document/document';
import { putBack } from './keptState';

/** A record's own fields as they stood, with how many there were. */
interface KeptFields {
  record: object;
  fields: Readonly<Record<string, unknown>>;
  count: number;
}

/**
 * The fields of a document, of its palette and of each of its parts, and
 * the length of its colour list: a few references each, whatever the
 * number of frames and layers.
 */
export interface OwnFields {
  kept: readonly KeptFields[];
  colors: Color[];
  colorCount: number;
}

function keepFields(record: object): KeptFields {
  const fields: Record<string, unknown> = { ...record };
  return { record, fields, count: Object.keys(fields).length };
}

/** Whether the record holds the very fields kept, and no others; checked without making anything. */
function stillAsKept({ record, fields, count }: KeptFields): boolean {
  const current = record as Record<string, unknown>;
  let seen = 0;
  for (const key in current) {
    const value = current[key];
    if (fields[key] !== value || (value === undefined && !Object.hasOwn(fields, key))) return false;
    seen++;
  }
  return seen === count;
}

/** Whether the document's own fields are still those kept. */
function stillTheSame(document: Document, fields: OwnFields): boolean {
  const { kept, colors, colorCount } = fields;
  const { palette, clips } = document;
  if (kept.length !== 2 + clips.length || palette.colors !== colors || colors.length !== colorCount) return false;
  for (let at = 0; at < kept.length; at++) {
    const record = at === 0 ? document : at === 1 ? palette : clips[at - 2];
    if (kept[at].record !== record || !stillAsKept(kept[at])) return false;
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
    kept: [document, document.palette, ...document.clips].map(keepFields),
    colors,
    colorCount: colors.length,
  };
}

/**
 * Puts the fields back. Colours are only ever appended to the list in place
 * (under the "add" policy), so cutting it to its kept length restores it.
 */
export function putBackOwnFields(fields: OwnFields): void {
  for (const { record, fields: kept } of fields.kept) putBack(record, kept);
  fields.colors.length = fields.colorCount;
}
