import { presetKeymap } from './keymapPresets';
import { bindingsEqual } from './resolveKeymap';
import { defaultKeymap, keymapCommandIds, type Keymap } from './keymapTable';
import type { SettingsExtras } from './settingsSchema';
import type { ExtrasPatch } from './settingsStore';

/** The settings extra that holds a command's own bindings. */
export function keymapExtraKey(command: string): string {
  return `keymap.${command}`;
}

/**
 * The extra a command's binding list becomes: the list itself, or removal where it equals the
 * default, so that the settings file only ever holds what the user changed.
 */
function overrideValue(command: string, bindings: readonly string[]): string[] | undefined {
  return bindingsEqual(bindings, defaultKeymap.get(command) ?? []) ? undefined : [...bindings];
}

/**
 * A captured key becomes the command's first binding; its other bindings stay behind it, the
 * captured one dropped from among them so that it is never listed twice.
 */
export function capturedBindingPatch(command: string, current: readonly string[], captured: string): ExtrasPatch {
  const rest = current.slice(1).filter((text) => text !== captured);
  return { [keymapExtraKey(command)]: overrideValue(command, [captured, ...rest]) };
}

/** Every command set to a preset's bindings, in one change. */
export function presetPatch(name: string): ExtrasPatch {
  const preset = presetKeymap(name);
  return Object.fromEntries(keymapCommandIds.map((command) => [keymapExtraKey(command), overrideValue(command, preset.get(command) ?? [])]));
}

/** Removes every keymap override the settings hold (and nothing else). */
export function keymapResetPatch(extras: SettingsExtras): ExtrasPatch {
  return Object.fromEntries([...extras.keys()].filter((key) => key.startsWith('keymap.')).map((key) => [key, undefined]));
}

/** For each command, the first other command that shares any of its bindings. */
export function keymapConflicts(keymap: Keymap): Map<string, string> {
  const commandsByBinding = new Map<string, string[]>();
  for (const [command, bindings] of keymap) {
    for (const text of bindings) {
      const commands = commandsByBinding.get(text) ?? [];
      if (!commands.includes(command)) commands.push(command);
      commandsByBinding.set(text, commands);
    }
  }
  const conflicts = new Map<string, string>();
  for (const [command, bindings] of keymap) {
    for (const text of bindings) {
      const other = commandsByBinding.get(text)?.find((candidate) => candidate !== command);
      if (other !== undefined) {
        conflicts.set(command, other);
        break;
      }
    }
  }
  return conflicts;
}
