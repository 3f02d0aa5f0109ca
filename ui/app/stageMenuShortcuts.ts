import type { ShortcutText } from './shortcutText';

/*
 * The default shortcuts of the commands the stage's menus show, until the window has its keymap:
 * the keymap's defaults for these commands, shown in the platform's form. The keymap replaces
 * this table with the user's own bindings.
 */
const defaults: ReadonlyMap<string, { mod?: boolean; shift?: boolean; alt?: boolean; key: string }> = new Map([
  ['edit.copy', { mod: true, key: 'C' }],
  ['edit.cut', { mod: true, key: 'X' }],
  ['edit.paste', { mod: true, key: 'V' }],
  ['edit.pasteImage', { mod: true, shift: true, key: 'V' }],
  ['edit.layerViaCopy', { mod: true, key: 'J' }],
  ['edit.layerViaCut', { mod: true, shift: true, key: 'J' }],
  ['edit.fillSelection', { alt: true, key: 'Backspace' }],
  ['edit.newBrush', { mod: true, key: 'B' }],
  ['edit.invertSelection', { mod: true, shift: true, key: 'I' }],
]);

/** The shortcut texts of the stage's menu commands on a Mac ("⇧⌘V") or elsewhere ("Ctrl+Shift+V"). */
export function stageMenuShortcuts(mac: boolean): ShortcutText {
  return (command) => {
    const binding = defaults.get(command);
    if (!binding) return '';
    if (mac) {
      const key = binding.key === 'Backspace' ? '⌫' : binding.key;
      return `${binding.alt ? '⌥' : ''}${binding.shift ? '⇧' : ''}${binding.mod ? '⌘' : ''}${key}`;
    }
    const parts = [binding.mod && 'Ctrl', binding.alt && 'Alt', binding.shift && 'Shift', binding.key];
    return parts.filter((part) => typeof part === 'string').join('+');
  };
}

/** Whether the interface runs on a Mac. */
export function runsOnMac(): boolean {
  return typeof navigator !== 'undefined' && /Mac/.test(navigator.platform);
}
