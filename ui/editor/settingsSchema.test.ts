import { describe, expect, it } from 'vitest';
import { defaultSettings, resolveAutoColor, settingKeys, settingsSchema } from './settingsSchema';

describe('settings schema', () => {
  it('has fifty keys, each default passing its own check', () => {
    expect(settingKeys).toHaveLength(50);
    expect(settingKeys[0]).toBe('ui.language');
    expect(settingKeys.at(-1)).toBe('agent.codexPath');
    const defaults = defaultSettings();
    for (const key of settingKeys) expect(settingsSchema.get(key)!.accepts(defaults[key]), key).toBe(true);
    expect(defaults).toMatchObject({
      'grid.color': 'auto',
      'onion.prevColor': '#3f589652',
      'doc.newPalette': 'none',
      'timeline.preview': true,
      'warp.jitterSeed': 1,
    });
  });

  it('gives a new record every time', () => {
    const first = defaultSettings();
    first['grid.minZoom'] = 9;
    expect(defaultSettings()['grid.minZoom']).toBe(1);
  });

  it.each([
    ['ui.language', 'ja', true],
    ['ui.language', 'JA', false],
    ['ui.textScale', 125, false],
    ['grid.minZoom', 40, true],
    ['grid.minZoom', 41, false],
    ['grid.minZoom', 0, false],
    ['grid.minZoom', 1.5, false],
    ['grid.minZoom', '4', false],
    ['warp.jitterStrength', 0, true],
    ['warp.jitterSeed', 2147483647, true],
    ['warp.jitterSeed', 2147483648, false],
    ['onion.prevColor', '#ABCDEF', true],
    ['onion.prevColor', '#abcdef12', true],
    ['onion.prevColor', '#abcde', false],
    ['onion.prevColor', 'auto', false],
    ['grid.color', 'auto', true],
    ['grid.color', '#00000000', true],
    ['grid.color', 'red', false],
    ['iso.snap.pattern', '', true],
    ['iso.snap.pattern', 2, false],
    ['tile.seam', 'true', false],
    ['tile.seam', true, true],
  ])('%s accepts %j: %s', (key, value, accepted) => {
    expect(settingsSchema.get(key)!.accepts(value)).toBe(accepted);
  });

  it('resolves "auto" to the key’s own colour and leaves other colours alone', () => {
    expect(resolveAutoColor('grid.color', 'auto')).toBe('#14141a24');
    expect(resolveAutoColor('checker.color2', 'auto')).toBe('#ffffff');
    expect(resolveAutoColor('checker.color2', '#123456')).toBe('#123456');
  });
});
