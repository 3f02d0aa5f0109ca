import { describe, expect, it } from 'vitest';
import { parseAccelerator } from './accelerator';
import { presetKeymap } from './keymapPresets';
import { defaultKeymap, keymapCommandIds, springToolCommands, zoomLevelCommands } from './keymapTable';

describe('default keymap', () => {
  it('holds 74 commands whose every default binding parses', () => {
    expect(keymapCommandIds).toHaveLength(74);
    expect(keymapCommandIds[0]).toBe('app.settings');
    expect(keymapCommandIds.at(-1)).toBe('timeline.togglePlay');
    for (const [command, bindings] of defaultKeymap) {
      for (const text of bindings) expect(parseAccelerator(text), `${command} ${text}`).not.toBeNull();
    }
    expect(defaultKeymap.get('view.pixelGrid')).toEqual(['Mod+"']);
    expect(defaultKeymap.get('layer.clip')).toEqual([]);
  });

  it('names only commands of the table as spring tools and zoom levels', () => {
    expect(springToolCommands.size).toBe(14);
    expect(zoomLevelCommands).toHaveLength(6);
    for (const command of [...springToolCommands, ...zoomLevelCommands]) expect(defaultKeymap.has(command)).toBe(true);
    expect(springToolCommands.has('tool.text')).toBe(false);
  });
});

describe('keymap presets', () => {
  it('changes exactly seven bindings in the "aseprite" preset', () => {
    const preset = presetKeymap('aseprite');
    const changed = keymapCommandIds.filter((command) => preset.get(command)!.join() !== defaultKeymap.get(command)!.join());
    expect(changed).toEqual([
      'app.settings',
      'file.exportSpriteSheet',
      'edit.fillSelection',
      'tool.fill',
      'tool.slice',
      'tool.puppet',
      'layer.merge',
    ]);
    expect(preset.get('edit.fillSelection')).toEqual(['F', 'Alt+Backspace']);
    expect(preset.get('layer.merge')).toEqual(['Shift+Mod+E']);
  });

  it('gives an editable copy of the defaults for any other name', () => {
    const preset = presetKeymap('ulo');
    expect(preset).toEqual(defaultKeymap);
    preset.get('edit.undo')!.push('Mod+U');
    expect(defaultKeymap.get('edit.undo')).toEqual(['Mod+Z']);
    expect(presetKeymap('nonsense')).toEqual(defaultKeymap);
  });
});
