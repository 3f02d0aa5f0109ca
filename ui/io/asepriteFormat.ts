/** Numbers of the published .aseprite / .ase file format, shared by its reader and writer. */

export const fileMagic = 0xa5e0;
export const frameMagic = 0xf1fa;
export const headerBytes = 128;
export const frameHeaderBytes = 16;
export const chunkHeaderBytes = 6;

export const chunkType = {
  oldPalette: 0x0004,
  layer: 0x2004,
  cel: 0x2005,
  colorProfile: 0x2007,
  externalFiles: 0x2008,
  tags: 0x2018,
  palette: 0x2019,
  userData: 0x2020,
  slice: 0x2022,
  tileset: 0x2023,
} as const;

export const layerFlag = { visible: 1, editable: 2, collapsed: 32, reference: 64 } as const;

export const layerType = { image: 0, group: 1, tilemap: 2 } as const;

export const celType = { raw: 0, linked: 1, compressedImage: 2 } as const;

/** Header flag bit 0: the layers' opacity fields are meaningful. */
export const layerOpacityValidFlag = 1;

/** Tag directions by number: forward 0, reverse 1, pingpong 2, pingpong reverse 3. */
export const tagDirection = { forward: 0, reverse: 1, pingpong: 2, pingpongReverse: 3 } as const;

export const colorProfileType = { srgb: 1, icc: 2 } as const;

export const sliceFlag = { nineSlice: 1, pivot: 2 } as const;

export const userDataFlag = { text: 1, color: 2 } as const;

const blendModeNames: readonly string[] = [
  'normal',
  'multiply',
  'screen',
  'overlay',
  'darken',
  'lighten',
  'color dodge',
  'color burn',
  'hard light',
  'soft light',
  'difference',
  'exclusion',
  'hue',
  'saturation',
  'color',
  'luminosity',
  'addition',
  'subtract',
  'divide',
];

/** The blend mode's name as the import report shows it. */
export function blendModeName(mode: number): string {
  return blendModeNames[mode] ?? `#${mode}`;
}
