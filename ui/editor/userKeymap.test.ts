import { describe, expect, it } from 'vitest';
import type { KeyPress } from './accelerator';
import { resolveKeymap } from './resolveKeymap';
import { userKeymap } from './userKeymap';

function press(key: string, held: { ctrl?: boolean; meta?: boolean; shift?: boolean; alt?: boolean } = {}): KeyPress {
  return { key, ctrlKey: !!held.ctrl, metaKey: !!held.meta, shiftKey: !!held.shift, altKey: !!held.alt };
}

const defaults = resolveKeymap(new Map());

describe('the user keymap', () => {
  it.each([
    ['mac', 'edit.pasteImage', '⇧⌘V', 'CmdOrCtrl+Shift+V'],
    ['mac', 'edit.fillSelection', '⌥⌫', 'Alt+Backspace'],
    ['other', 'edit.invertSelection', 'Ctrl+Shift+I', 'CmdOrCtrl+Shift+I'],
    ['other', 'tool.shapeEllipse', 'Shift+U', 'Shift+U'],
    ['other', 'edit.redo', 'Ctrl+Shift+Z', 'CmdOrCtrl+Shift+Z'],
    ['other', 'file.exportRecipe', '', ''],
    ['other', 'no.such.command', '', ''],
  ] as const)('on %s shows %s as %j and gives the menu %j', (platform, command, shown, menu) => {
    const keymap = userKeymap(defaults, platform);
    expect(keymap.display(command)).toBe(shown);
    expect(keymap.accelerator(command)).toBe(menu);
  });

  it('matches every binding but shows only the first', () => {
    const keymap = userKeymap(defaults, 'other');
    expect(keymap.matches(press('y', { ctrl: true }), 'edit.redo')).toBe(true);
    expect(keymap.matches(press('Z', { ctrl: true, shift: true }), 'edit.redo')).toBe(true);
    expect(keymap.matches(press('z', { ctrl: true }), 'edit.redo')).toBe(false);
    expect(keymap.display('edit.redo')).toBe('Ctrl+Shift+Z');
  });

  it('follows an override: the old key stops working and the new one shows', () => {
    const keymap = userKeymap(resolveKeymap(new Map([['keymap.edit.undo', 'Mod+U']])), 'other');
    expect(keymap.matches(press('u', { ctrl: true }), 'edit.undo')).toBe(true);
    expect(keymap.matches(press('z', { ctrl: true }), 'edit.undo')).toBe(false);
    expect(keymap.display('edit.undo')).toBe('Ctrl+U');
    expect(keymap.accelerator('edit.undo')).toBe('CmdOrCtrl+U');
  });

  it('an override to nothing falls back to the default; an unknown command matches nothing', () => {
    const keymap = userKeymap(resolveKeymap(new Map([['keymap.edit.undo', []]])), 'other');
    expect(keymap.matches(press('z', { ctrl: true }), 'edit.undo')).toBe(true);
    expect(keymap.matches(press('z', { ctrl: true }), 'no.such.command')).toBe(false);
  });
});
