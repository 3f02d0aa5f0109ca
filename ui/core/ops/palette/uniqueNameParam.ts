/** A record whose name is unique among its list. */
interface NamedRecord {
  id: string;
  name: string;
}

/**
 * The trimmed name of a variant or ramp, or the message that refuses it: a
 * value that is not text counts as empty; `exceptId` is left out of the
 * duplicate test (the record being renamed).
 */
export function uniqueNameParam(
  value: unknown,
  records: readonly NamedRecord[],
  what: 'variant' | 'ramp',
  options: { exceptId?: string; maxLength?: number } = {},
): { name: string } | string {
  const name = typeof value === 'string' ? value.trim() : '';
  if (name === '') return `${what} name must not be empty`;
  if (options.maxLength !== undefined && name.length > options.maxLength) {
    return `${what} name too long (max ${options.maxLength} characters)`;
  }
  if (records.some((record) => record.id !== options.exceptId && record.name === name)) {
    return `duplicate ${what} name: ${name}`;
  }
  return { name };
}
