import { createContext, useContext } from 'react';

/** The shortcut text of a keymap command ("file.newTab"), "" when it has none. */
export type ShortcutText = (command: string) => string;

/**
 * Where chrome reads the shortcuts it shows. The window's keymap provides it; without one every
 * command reads as unbound.
 */
export const ShortcutTextContext = createContext<ShortcutText>(() => '');

export function useShortcutText(): ShortcutText {
  return useContext(ShortcutTextContext);
}

/** A label with its shortcut in brackets after it, when it has one. */
export function withShortcut(label: string, shortcut: string): string {
  return shortcut === '' ? label : `${label} (${shortcut})`;
}
