import { describe, expect, it } from 'vitest';
import { defaultKeymap } from './keymapTable';
import { bindingsEqual, resolveKeymap } from './resolveKeymap';

describe('user keymap', () => {
  it('is the defaults without overrides', () => {
    expect(resolveKeymap(new Map())).toEqual(defaultKeymap);
  });

  it.each([
    ['one text replaces every default binding', 'Mod+U', ['Mod+U']],
    ['a list of texts', ['Mod+U', 'F3'], ['Mod+U', 'F3']],
    ['a list with one bad text keeps the default', ['Mod+Z', 'Ctrl+U'], ['Mod+Z']],
    ['an invalid text keeps the default', 'Shift+', ['Mod+Z']],
    ['an empty list keeps the default', [], ['Mod+Z']],
    ['a number keeps the default', 5, ['Mod+Z']],
    ['a list holding a number keeps the default', ['Mod+U', 5], ['Mod+Z']],
    ['null keeps the default', null, ['Mod+Z']],
  ])('for undo: %s', (_case, override, expected) => {
    expect(resolveKeymap(new Map([['keymap.edit.undo', override]])).get('edit.undo')).toEqual(expected);
  });

  it('binds a command without a default and ignores unknown commands', () => {
    const extras = new Map<string, unknown>([
      ['keymap.layer.clip', 'Alt+C'],
      ['keymap.nothing.here', 'Mod+Q'],
    ]);
    const keymap = resolveKeymap(extras);
    expect(keymap.get('layer.clip')).toEqual(['Alt+C']);
    expect(keymap.has('nothing.here')).toBe(false);
    expect(keymap.size).toBe(defaultKeymap.size);
  });

  it('does not share the override list with the settings', () => {
    const override = ['Mod+U'];
    const keymap = resolveKeymap(new Map([['keymap.edit.undo', override]]));
    override.push('Mod+Q');
    expect(keymap.get('edit.undo')).toEqual(['Mod+U']);
  });
});

describe('comparing bindings', () => {
  it.each([
    [['Mod+Z'], ['Mod+Z'], true],
    [[], [], true],
    [['Mod+Z', 'Mod+Y'], ['Mod+Y', 'Mod+Z'], false],
    [['Mod+Z'], ['Mod+Z', 'Mod+Y'], false],
  ])('%j and %j equal: %s', (a, b, expected) => {
    expect(bindingsEqual(a, b)).toBe(expected);
  });
});
