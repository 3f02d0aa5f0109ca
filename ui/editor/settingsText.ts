import type { SettingsExtras, SettingsValues } from './settingsSchema';

/**
 * The text of the settings file: every extra and every value (a value wins over an extra of the same
 * name), keys sorted by UTF-16 code units, two-space indentation and one final newline. The text is
 * assembled key by key because a plain object would put keys that look like numbers first.
 */
export function serializeSettings(values: SettingsValues, extras: SettingsExtras): string {
  const entries = new Map<string, unknown>(extras);
  for (const [key, value] of Object.entries(values)) entries.set(key, value);
  const keys = [...entries.keys()].sort((a, b) => (a < b ? -1 : a > b ? 1 : 0));
  const lines = keys.map((key) => `  ${JSON.stringify(key)}: ${indentedJson(entries.get(key))}`);
  return lines.length === 0 ? '{}\n' : `{\n${lines.join(',\n')}\n}\n`;
}

/** A value's JSON one level in; a value JSON cannot hold is written as null, as in an array. */
function indentedJson(value: unknown): string {
  return (JSON.stringify(value, null, 2) ?? 'null').replace(/\n/g, '\n  ');
}
