import { describe, expect, it } from 'vitest';
import { formatAccelerator, toMenuAccelerator } from './acceleratorDisplay';

describe('shortcut texts', () => {
  it.each([
    ['Shift+Mod+S', '⇧⌘S', 'Ctrl+Shift+S', 'CmdOrCtrl+Shift+S'],
    ['Mod+Shift+S', '⇧⌘S', 'Ctrl+Shift+S', 'CmdOrCtrl+Shift+S'],
    ['Alt+Shift+Mod+x', '⌥⇧⌘X', 'Ctrl+Alt+Shift+X', 'CmdOrCtrl+Alt+Shift+X'],
    ['Alt+Backspace', '⌥⌫', 'Alt+Backspace', 'Alt+Backspace'],
    ['Alt+ArrowLeft', '⌥←', 'Alt+←', 'Alt+ArrowLeft'],
    ['ArrowUp', '↑', '↑', 'ArrowUp'],
    ['ArrowDown', '↓', '↓', 'ArrowDown'],
    ['ArrowRight', '→', '→', 'ArrowRight'],
    ['Mod++', '⌘+', 'Ctrl++', 'CmdOrCtrl++'],
    ['Mod+=', '⌘=', 'Ctrl+=', 'CmdOrCtrl+='],
    ['b', 'B', 'B', 'B'],
    ['Home', 'Home', 'Home', 'Home'],
    ['Ctrl+S', 'Ctrl+S', 'Ctrl+S', 'Ctrl+S'],
    ['Shift+', 'Shift+', 'Shift+', 'Shift+'],
  ])('%j reads %j on a Mac, %j elsewhere and %j in the native menu', (text, mac, other, menu) => {
    expect(formatAccelerator(text, 'mac')).toBe(mac);
    expect(formatAccelerator(text, 'other')).toBe(other);
    expect(toMenuAccelerator(text)).toBe(menu);
  });
});
