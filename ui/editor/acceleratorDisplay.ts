import { parseAccelerator } from './accelerator';
import type { Keymap } from './keymapTable';

/** How shortcuts are written: Mac symbols, or Ctrl/Alt/Shift words elsewhere. */
export type KeymapPlatform = 'mac' | 'other';

const arrowSymbols: readonly [string, string][] = [
  ['ArrowLeft', '←'],
  ['ArrowRight', '→'],
  ['ArrowUp', '↑'],
  ['ArrowDown', '↓'],
];

/** Keys written as symbols: the arrows everywhere, Backspace as ⌫ only on a Mac. */
const keySymbols: Readonly<Record<KeymapPlatform, ReadonlyMap<string, string>>> = {
  mac: new Map([...arrowSymbols, ['Backspace', '⌫']]),
  other: new Map(arrowSymbols),
};

function upperCaseCharacter(key: string): string {
  return key.length === 1 ? key.toUpperCase() : key;
}

/** A shortcut as the user reads it: "⇧⌘S" on a Mac, "Ctrl+Shift+S" elsewhere; an invalid text as it is. */
export function formatAccelerator(text: string, platform: KeymapPlatform): string {
  const accelerator = parseAccelerator(text);
  if (!accelerator) return text;
  const key = keySymbols[platform].get(accelerator.key) ?? upperCaseCharacter(accelerator.key);
  if (platform === 'mac') {
    return `${accelerator.alt ? '⌥' : ''}${accelerator.shift ? '⇧' : ''}${accelerator.mod ? '⌘' : ''}${key}`;
  }
  const modifiers = [accelerator.mod && 'Ctrl', accelerator.alt && 'Alt', accelerator.shift && 'Shift'];
  return [...modifiers.filter((word) => typeof word === 'string'), key].join('+');
}

/** A shortcut in the native menu's form ("CmdOrCtrl+Shift+S"); an invalid text as it is. */
export function toMenuAccelerator(text: string): string {
  const accelerator = parseAccelerator(text);
  if (!accelerator) return text;
  const modifiers = [accelerator.mod && 'CmdOrCtrl', accelerator.alt && 'Alt', accelerator.shift && 'Shift'];
  return [...modifiers.filter((word) => typeof word === 'string'), upperCaseCharacter(accelerator.key)].join('+');
}

/** The shortcut text of each command: its first binding in the platform's form, "" when unbound. */
export function keymapShortcutText(keymap: Keymap, platform: KeymapPlatform): (command: string) => string {
  return (command) => {
    const first = keymap.get(command)?.[0];
    return first === undefined ? '' : formatAccelerator(first, platform);
  };
}
