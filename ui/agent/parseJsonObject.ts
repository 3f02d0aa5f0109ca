import { isRecord } from '../core/raster/uncheckedFields';

/** One line from an agent program as an object, or null when it is not JSON or not an object. */
export function parseJsonObject(line: string): Record<string, unknown> | null {
  let value: unknown;
  try {
    value = JSON.parse(line);
  } catch {
    return null;
  }
  return isRecord(value) ? value : null;
}
