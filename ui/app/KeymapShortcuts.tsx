import type { ReactNode } from 'react';
import { ShortcutTextContext } from '../chrome/shortcutText';
import { useKeymap } from './useKeymap';

/** Gives everything inside the shortcut texts of the user's keymap, overrides included. */
export function KeymapShortcuts({ children }: { children: ReactNode }) {
  return <ShortcutTextContext value={useKeymap().display}>{children}</ShortcutTextContext>;
}
