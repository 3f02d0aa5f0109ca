import { docPerspectives, docRoles, type DocMeta } from '../../document/docMeta';
import { jsonValueText } from '../../document/plainValueText';
import { opField, type Op } from '../op';
import { opFailure, type OpResult } from '../opResult';
import type { OpTarget } from '../opTarget';

const metaFields = ['perspective', 'baseSize', 'role'] as const;

type ListedField = 'perspective' | 'role';

/**
 * Sets (or, for null, clears) one field whose value comes from a list, on
 * the copy; the message that refuses any other value.
 */
function setListedField(meta: DocMeta, given: Record<string, unknown>, field: ListedField, values: readonly string[]) {
  if (!Object.hasOwn(given, field)) return null;
  const value = given[field];
  if (value === null) delete meta[field];
  else if (values.includes(value as string)) (meta as Record<ListedField, unknown>)[field] = value;
  else return `invalid ${field}: ${jsonValueText(value)}. One of: ${values.join(', ')}`;
  return null;
}

/** A partial update of what the document declares itself to be; an unrecorded edit. */
export function setDocMetaOp(target: OpTarget, op: Op): OpResult {
  const given = opField(op, 'meta');
  if (typeof given !== 'object' || given === null || Array.isArray(given)) {
    return opFailure('setDocMeta needs a meta object');
  }
  const fields = given as Record<string, unknown>;
  const unknownKey = Object.keys(fields).find((key) => !(metaFields as readonly string[]).includes(key));
  if (unknownKey !== undefined) {
    return opFailure(`unknown meta field '${unknownKey}'. Accepted: ${metaFields.join(', ')}`);
  }
  const meta: DocMeta = { ...target.doc.meta };
  const listError =
    setListedField(meta, fields, 'perspective', docPerspectives) ?? setListedField(meta, fields, 'role', docRoles);
  if (listError !== null) return opFailure(listError);
  if (Object.hasOwn(fields, 'baseSize')) {
    const baseSize = fields.baseSize;
    if (baseSize === null) delete meta.baseSize;
    else if (Number.isInteger(baseSize) && (baseSize as number) >= 4 && (baseSize as number) <= 256) {
      meta.baseSize = baseSize as number;
    } else return opFailure(`invalid baseSize (integer 4\u2013256): ${jsonValueText(baseSize)}`);
  }
  target.doc.meta = meta;
  return { ok: true, changed: 0 };
}
