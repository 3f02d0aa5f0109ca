/** A built-in palette that the preset browser offers and new documents can start from. */
export interface PalettePreset {
  /** Stable: the setting for new documents' palette stores it. */
  id: string;
  name: string;
  /** Missing counts as basic. */
  group?: 'basic' | 'hardware' | 'community';
  /** Credit of a community palette. */
  author?: string;
  /** The palette's page on the Lospec palette list. */
  source?: string;
  /** "#rrggbb" in lower case, in the palette's own order. */
  colors: readonly string[];
}

function hexList(text: string): readonly string[] {
  return text.trim().split(/\s+/);
}

/** The palette of a new editor: greys, the primaries and secondaries, and browns for skin and earth. */
export const defaultPalette: readonly string[] = hexList(`
  #000000 #333333 #666666 #999999 #cccccc #ffffff #ff0000 #ff8800 #ffff00 #00ff00 #00ffff #0000ff
  #ff00ff #880088 #008888 #888800 #ff8888 #88ff88 #ffccaa #dd9966 #aa6633 #663300 #442200 #221100`);

function hardware(id: string, name: string, slug: string, colors: string): PalettePreset {
  return { id, name, group: 'hardware', source: `https://lospec.com/palette-list/${slug}`, colors: hexList(colors) };
}

/**
 * The palettes of classic machines. No community palettes ship: a palette made by someone else
 * comes in only with a licence that allows it and a credit in the licence list.
 */
export const builtInPresets: readonly PalettePreset[] = [
  hardware('gameboy', 'Game Boy', 'nintendo-gameboy-bgb', '#081820 #346856 #88c070 #e0f8d0'),
  hardware('grayscale2bit', '2-Bit Grayscale', '2-bit-grayscale', '#000000 #676767 #b6b6b6 #ffffff'),
  hardware(
    'nes',
    'NES',
    'nintendo-entertainment-system',
    `#000000 #fcfcfc #f8f8f8 #bcbcbc #7c7c7c #a4e4fc #3cbcfc #0078f8 #0000fc #b8b8f8 #6888fc #0058f8
     #0000bc #d8b8f8 #9878f8 #6844fc #4428bc #f8b8f8 #f878f8 #d800cc #940084 #f8a4c0 #f85898 #e40058
     #a80020 #f0d0b0 #f87858 #f83800 #a81000 #fce0a8 #fca044 #e45c10 #881400 #f8d878 #f8b800 #ac7c00
     #503000 #d8f878 #b8f818 #00b800 #007800 #b8f8b8 #58d854 #00a800 #006800 #b8f8d8 #58f898 #00a844
     #005800 #00fcfc #00e8d8 #008888 #004058 #f8d8f8 #787878`,
  ),
  hardware(
    'pico8',
    'PICO-8',
    'pico-8',
    `#000000 #1d2b53 #7e2553 #008751 #ab5236 #5f574f #c2c3c7 #fff1e8 #ff004d #ffa300 #ffec27 #00e436
     #29adff #83769c #ff77a8 #ffccaa`,
  ),
  hardware(
    'c64',
    'Commodore 64',
    'commodore64',
    `#000000 #626262 #898989 #adadad #ffffff #9f4e44 #cb7e75 #6d5412 #a1683c #c9d487 #9ae29b #5cab5e
     #6abfc6 #887ecb #50459b #a057a3`,
  ),
  hardware(
    'cga',
    'CGA',
    'color-graphics-adapter',
    `#000000 #555555 #aaaaaa #ffffff #0000aa #5555ff #00aa00 #55ff55 #00aaaa #55ffff #aa0000 #ff5555
     #aa00aa #ff55ff #aa5500 #ffff55`,
  ),
  hardware(
    'ega',
    'EGA',
    'enhanced-graphics-adapter',
    `#000000 #a800a8 #fc5454 #fc54a8 #fc54fc #fca8fc #fcfc00 #fcfca8 #fcfcfc #a8fcfc #00fcfc #54a8fc
     #0000fc #0054a8 #000054 #545454`,
  ),
  hardware(
    'zx',
    'ZX Spectrum',
    'zx-spectrum',
    `#000000 #0000d8 #0000ff #d80000 #ff0000 #d800d8 #ff00ff #00d800 #00ff00 #00d8d8 #00ffff #d8d800
     #ffff00 #d8d8d8 #ffffff`,
  ),
  hardware(
    'msx',
    'MSX',
    'msx',
    `#000000 #cacaca #ffffff #b75e51 #d96459 #fe877c #cac15e #ddce85 #3ca042 #40b64a #73ce7c #5955df
     #7e75f0 #64daee #b565b3`,
  ),
  hardware(
    'apple2',
    'Apple II',
    'apple-ii',
    `#000000 #515c16 #843d52 #ea7d27 #514888 #e85def #f5b7c9 #006752 #00c82c #919191 #c9d199 #00a6f0
     #98dbc9 #c8c1f7 #ffffff`,
  ),
];

/** Every preset in the order the preset browser lists them. */
export const palettePresets: readonly PalettePreset[] = [
  { id: 'default', name: 'Default', group: 'basic', colors: defaultPalette },
  ...builtInPresets,
];

/** A preset's colours, or null for an id no preset has ("none" among them). */
export function findPresetColors(id: string): readonly string[] | null {
  return palettePresets.find((preset) => preset.id === id)?.colors ?? null;
}
