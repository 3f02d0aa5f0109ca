import { parseAccelerator } from './accelerator';
import { defaultKeymap, type Keymap } from './keymapTable';
import type { SettingsExtras } from './settingsSchema';

/** The bindings an override stands for, or null when it is not a usable override. */
function overrideBindings(value: unknown): readonly string[] | null {
  const texts = typeof value === 'string' ? [value] : value;
  if (!Array.isArray(texts) || texts.length === 0) return null;
  const valid = texts.every((text) => typeof text === 'string' && parseAccelerator(text) !== null);
  return valid ? [...(texts as string[])] : null;
}

/**
 * The user's keymap: the defaults, each replaced by the settings extra "keymap.<command id>" when
 * that holds one accelerator text or a non-empty list of them that all parse. A broken override
 * keeps the default as a whole, so a typo in the settings file never leaves a command half-bound.
 */
export function resolveKeymap(extras: SettingsExtras): Keymap {
  const keymap = new Map<string, readonly string[]>();
  for (const [command, bindings] of defaultKeymap) {
    keymap.set(command, overrideBindings(extras.get(`keymap.${command}`)) ?? bindings);
  }
  return keymap;
}

/** Whether two binding lists hold the same texts in the same order. */
export function bindingsEqual(a: readonly string[], b: readonly string[]): boolean {
  return a.length === b.length && a.every((text, index) => text === b[index]);
}
