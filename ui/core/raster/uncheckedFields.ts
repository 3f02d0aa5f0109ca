// Values from agents, files and tweens arrive unchecked; these read them safely.

/** Whether the value is an object whose fields can be read; lists are not. */
export function isRecord(value: unknown): value is Record<string, unknown> {
  return typeof value === 'object' && value !== null && !Array.isArray(value);
}

/** The value's fields; anything that is not an object reads as an object without any. */
export function fieldsOf(value: unknown): Record<string, unknown> {
  return isRecord(value) ? value : {};
}
