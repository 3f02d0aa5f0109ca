/** A value as messages show it in JSON form; an absent value as the word undefined. */
export function jsonText(value: unknown): string {
  return JSON.stringify(value) ?? 'undefined';
}
