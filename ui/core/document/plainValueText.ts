/**
 * A value as messages show it: a number in shortest decimal
 * form, a text as it is, true or false, null, and "undefined" for an absent
 * value. Lists and objects, which no message expects, show as their JSON.
 */
export function plainValueText(value: unknown): string {
  if (value === undefined) return 'undefined';
  if (value === null) return 'null';
  if (typeof value === 'string') return value;
  if (typeof value === 'number' || typeof value === 'boolean' || typeof value === 'bigint') return String(value);
  try {
    return JSON.stringify(value) ?? String(value);
  } catch {
    return String(value);
  }
}
