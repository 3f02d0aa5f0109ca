import { keymapShortcutText, type KeymapPlatform } from './acceleratorDisplay';
import { defaultKeymap } from './keymapTable';

/**
 * The keys that choose tools out of the box, as the tool rail shows them, until the window's keymap
 * with the user's own bindings takes the rail over. Other commands read as unbound here.
 */
export function defaultToolShortcuts(platform: KeymapPlatform): (command: string) => string {
  const shortcutText = keymapShortcutText(defaultKeymap, platform);
  return (command) => (command.startsWith('tool.') ? shortcutText(command) : '');
}
