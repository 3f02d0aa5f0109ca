import { defaultKeymap, type Keymap } from './keymapTable';

/** Where the "aseprite" preset differs from the defaults, for users coming from that habit. */
const asepriteBindings: Keymap = new Map<string, readonly string[]>([
  ['app.settings', ['Mod+,', 'Mod+K']],
  ['file.exportSpriteSheet', ['Mod+E']],
  ['edit.fillSelection', ['F', 'Alt+Backspace']],
  ['tool.fill', ['G']],
  ['tool.slice', ['Shift+C']],
  ['tool.puppet', ['P']],
  ['layer.merge', ['Shift+Mod+E']],
]);

/** A full table of a named preset: "aseprite", or the defaults for any other name. */
export function presetKeymap(name: string): Map<string, string[]> {
  const changes: Keymap = name === 'aseprite' ? asepriteBindings : new Map();
  const table = new Map<string, string[]>();
  for (const [command, bindings] of defaultKeymap) table.set(command, [...(changes.get(command) ?? bindings)]);
  return table;
}
