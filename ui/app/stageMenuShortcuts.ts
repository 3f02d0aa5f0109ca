import { keymapShortcutText } from '../editor/acceleratorDisplay';
import { defaultKeymap } from '../editor/keymapTable';
import type { ShortcutText } from './shortcutText';

/*
 * The commands of the stage's menus that show their default shortcut until the window has its
 * keymap; the keymap then gives every command the user's own binding.
 */
const stageMenuCommands: ReadonlySet<string> = new Set([
  'edit.copy',
  'edit.cut',
  'edit.paste',
  'edit.pasteImage',
  'edit.layerViaCopy',
  'edit.layerViaCut',
  'edit.fillSelection',
  'edit.newBrush',
  'edit.invertSelection',
]);

/** The shortcut texts of the stage's menu commands on a Mac ("⇧⌘V") or elsewhere ("Ctrl+Shift+V"). */
export function stageMenuShortcuts(mac: boolean): ShortcutText {
  const shortcutText = keymapShortcutText(defaultKeymap, mac ? 'mac' : 'other');
  return (command) => (stageMenuCommands.has(command) ? shortcutText(command) : '');
}

/** Whether the interface runs on a Mac. */
export function runsOnMac(): boolean {
  return typeof navigator !== 'undefined' && /Mac/.test(navigator.platform);
}
