import { matchesAccelerator, type KeyPress } from './accelerator';
import { keymapShortcutText, toMenuAccelerator, type KeymapPlatform } from './acceleratorDisplay';
import type { Keymap } from './keymapTable';

/** The user's keymap as the window applies it. */
export interface UserKeymap {
  bindings: Keymap;
  /** Whether a key press fires the command: any of its bindings counts. */
  matches(event: KeyPress, command: string): boolean;
  /** The command's first binding as the user reads it, "" when unbound. */
  display(command: string): string;
  /** The command's first binding in the native menu's form, "" when unbound. */
  accelerator(command: string): string;
}

/** Matching, display and native-menu forms over a resolved keymap. Only the first binding is shown. */
export function userKeymap(bindings: Keymap, platform: KeymapPlatform): UserKeymap {
  const first = (command: string) => bindings.get(command)?.[0];
  return {
    bindings,
    matches: (event, command) => (bindings.get(command) ?? []).some((text) => matchesAccelerator(text, event)),
    display: keymapShortcutText(bindings, platform),
    accelerator: (command) => {
      const text = first(command);
      return text === undefined ? '' : toMenuAccelerator(text);
    },
  };
}
