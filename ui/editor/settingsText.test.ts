import { describe, expect, it } from 'vitest';
import { defaultSettings, settingKeys } from './settingsSchema';
import { serializeSettings } from './settingsText';

describe('settings file text', () => {
  it('writes every key sorted by code units, two-space indented, with one final newline', () => {
    const values = { ...defaultSettings(), 'grid.minZoom': 4 };
    const extras = new Map<string, unknown>([
      ['keymap.tool.pen', 'P'],
      ['10', 'ten'],
      ['9', { nested: [1, 2] }],
      ['Zed', true],
    ]);
    const text = serializeSettings(values, extras);
    expect(text.endsWith('}\n')).toBe(true);
    expect(text.endsWith('\n\n')).toBe(false);
    const keys = [...text.matchAll(/^ {2}"([^"]+)":/gm)].map((match) => match[1]);
    expect(keys).toEqual([...settingKeys, 'keymap.tool.pen', '10', '9', 'Zed'].sort());
    expect(keys.slice(0, 3)).toEqual(['10', '9', 'Zed']);
    expect(text).toContain('\n  "9": {\n    "nested": [\n      1,\n      2\n    ]\n  },\n');
    expect(text).toContain('\n  "grid.minZoom": 4,\n');
    expect(JSON.parse(text)).toMatchObject({ 'grid.minZoom': 4, 'keymap.tool.pen': 'P', '10': 'ten' });
  });

  it('lets a value win over an extra of the same name', () => {
    const text = serializeSettings(defaultSettings(), new Map([['grid.minZoom', 7]]));
    expect(text.match(/"grid\.minZoom"/g)).toHaveLength(1);
    expect(JSON.parse(text)['grid.minZoom']).toBe(1);
  });
});
