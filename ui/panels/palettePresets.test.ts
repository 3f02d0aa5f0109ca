import { describe, expect, it } from 'vitest';
import { builtInPresets, defaultPalette, findPresetColors, palettePresets } from './palettePresets';

describe('palette presets', () => {
  it('lists the default palette first, then the hardware palettes', () => {
    expect(palettePresets.map((preset) => preset.id)).toEqual([
      'default', 'gameboy', 'grayscale2bit', 'nes', 'pico8', 'c64', 'cga', 'ega', 'zx', 'msx', 'apple2',
    ]);
    expect(defaultPalette).toHaveLength(24);
    expect(defaultPalette.slice(0, 2)).toEqual(['#000000', '#333333']);
    expect(defaultPalette.at(-1)).toBe('#221100');
  });

  it.each([
    ['gameboy', 4],
    ['grayscale2bit', 4],
    ['nes', 55],
    ['pico8', 16],
    ['c64', 16],
    ['cga', 16],
    ['ega', 16],
    ['zx', 15],
    ['msx', 15],
    ['apple2', 15],
  ])('%s has %d distinct lower-case colours', (id, count) => {
    const colors = findPresetColors(id)!;
    expect(colors).toHaveLength(count);
    expect(new Set(colors).size).toBe(count);
    for (const color of colors) expect(color).toMatch(/^#[0-9a-f]{6}$/);
  });

  it('credits every hardware palette with its page', () => {
    for (const preset of builtInPresets) {
      expect(preset.group).toBe('hardware');
      expect(preset.source).toMatch(/^https:\/\/lospec\.com\/palette-list\/[a-z0-9-]+$/);
    }
  });

  it('finds colours by id, and none for "none" or an unknown id', () => {
    expect(findPresetColors('default')).toEqual(defaultPalette);
    expect(findPresetColors('none')).toBeNull();
    expect(findPresetColors('sweetie')).toBeNull();
  });
});
