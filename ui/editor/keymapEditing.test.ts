import { describe, expect, it } from 'vitest';
import { capturedBindingPatch, keymapConflicts, keymapResetPatch, presetPatch } from './keymapEditing';
import { defaultKeymap } from './keymapTable';
import { resolveKeymap } from './resolveKeymap';

describe('capturing a key', () => {
  it.each([
    ['replaces the first binding and keeps the others behind it', 'file.newTab', ['Mod+T', 'Mod+N'], 'Mod+U', ['Mod+U', 'Mod+N']],
    ['lists a key the command had second only once, now first', 'edit.redo', ['Shift+Mod+Z', 'Mod+Y'], 'Mod+Y', ['Mod+Y']],
    ['removes the override when the result is the default again', 'edit.undo', ['Mod+U'], 'Mod+Z', undefined],
    ['binds a command that had no key', 'layer.clip', [], 'Mod+K', ['Mod+K']],
  ])('%s', (_, command, current, captured, stored) => {
    expect(capturedBindingPatch(command, current, captured)).toEqual({ [`keymap.${command}`]: stored });
  });
});

describe('presets and reset', () => {
  it('the aseprite preset stores only where it differs; the default preset then removes every override', () => {
    const aseprite = presetPatch('aseprite');
    const stored = Object.entries(aseprite).filter(([, value]) => value !== undefined);
    expect(Object.fromEntries(stored)).toEqual({
      'keymap.app.settings': ['Mod+,', 'Mod+K'],
      'keymap.file.exportSpriteSheet': ['Mod+E'],
      'keymap.edit.fillSelection': ['F', 'Alt+Backspace'],
      'keymap.tool.fill': ['G'],
      'keymap.tool.slice': ['Shift+C'],
      'keymap.tool.puppet': ['P'],
      'keymap.layer.merge': ['Shift+Mod+E'],
    });
    expect(Object.keys(aseprite)).toHaveLength(defaultKeymap.size);
    expect(Object.values(presetPatch('ulo')).every((value) => value === undefined)).toBe(true);
  });

  it('the shortcuts reset removes keymap extras and nothing else', () => {
    const extras = new Map<string, unknown>([
      ['keymap.tool.pen', ['P']],
      ['keymap.unknown.command', ['Q']],
      ['window.layout', { a: 1 }],
    ]);
    expect(keymapResetPatch(extras)).toEqual({ 'keymap.tool.pen': undefined, 'keymap.unknown.command': undefined });
  });
});

describe('conflicts', () => {
  it('names the other command on both rows; the defaults share no key', () => {
    expect(keymapConflicts(defaultKeymap)).toEqual(new Map());
    const keymap = resolveKeymap(new Map([['keymap.tool.pen', ['E']]]));
    const conflicts = keymapConflicts(keymap);
    expect(conflicts.get('tool.pen')).toBe('tool.eraser');
    expect(conflicts.get('tool.eraser')).toBe('tool.pen');
    expect(conflicts.size).toBe(2);
  });

  it('a second binding shared with another command counts too', () => {
    const keymap = resolveKeymap(new Map([['keymap.tool.hand', ['H', 'Mod+N']]]));
    expect(keymapConflicts(keymap).get('tool.hand')).toBe('file.newTab');
    expect(keymapConflicts(keymap).get('file.newTab')).toBe('tool.hand');
  });
});
